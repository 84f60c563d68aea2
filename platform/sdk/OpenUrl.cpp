#include "platform/sdk/OpenUrl.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace dw {

void OpenURL(std::string_view url) {
    const std::string text(url);
    Log::Info("OpenURL " + text);
    // Only a windowed run has a desktop to open it on.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_OpenURL(text.c_str()) != 0)
        Log::Error("OpenURL failed: " + std::string(SDL_GetError()));
}

}  // namespace dw
