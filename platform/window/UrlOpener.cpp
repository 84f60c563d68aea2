/*
 * Two ways to handle an address: SDL's result decides success in one, while the other records it
 * and always reports success.
 */
#include "platform/window/UrlOpener.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace dw {

bool SdlUrlOpener::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool LoggingUrlOpener::OpenUrl(const std::string& url) {
    Log::Info("open url " + url);
    opened_.push_back(url);
    return true;
}

}  // namespace dw
