/*
 * Remembers the request to stay awake and disables SDL's screen saver only once video is
 * initialised.
 */
#include "platform/sdk/screen/ScreenSleep.h"

#include <SDL.h>

namespace dw {

void DesktopScreenSleep::KeepAwake() {
    keepAwake_ = true;
    ApplyToWindow();
}

void DesktopScreenSleep::ApplyToWindow() {
    if (keepAwake_ && SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();
}

}  // namespace dw
