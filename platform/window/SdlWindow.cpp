/*
 * Owns the SDL window and its renderer and turns SDL events into engine and input calls. Open
 * acquires the subsystems, window and device in that order, and the destructor gives them back in
 * reverse. PumpEvents passes each queued event to HandleEvent, which keeps the focus and minimised
 * flags that UpdatePause combines into one paused state; events other than quit and window events
 * go on to the input.
 */
#include "platform/window/SdlWindow.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SdlRenderDevice.h"

namespace dw {
namespace {

// Shared by start and shutdown: SDL counts subsystem references, so each successful start needs a
// quit with the same flags.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& o, Input& input) {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    auto device = SdlRenderDevice::Create(window, o.vsync);
    if (!device) {
        // Each failure path undoes only what has succeeded so far, the window before the subsystem
        // it depends on.
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    Log::Info("window " + std::to_string(o.width) + "x" + std::to_string(o.height) + ", renderer " +
              device->driverName());
    auto w = std::unique_ptr<SdlWindow>(new SdlWindow(window, std::move(device), input));
    // The window and renderer were already created with these settings, so they are recorded
    // directly. SetVsync compares against this value and would skip a needed switch if it were
    // wrong.
    w->fullscreen_ = o.fullscreen;
    w->vsync_ = o.vsync;
    return w;
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderDevice> device, Input& input)
    : window_(window), device_(std::move(device)), input_(input) {
    // The player steers for minutes without touching the mouse: keep the screen awake.
    SDL_DisableScreenSaver();
    // SDL starts with text input on; only input fields want it.
    SDL_StopTextInput();
    input_.OpenControllers();
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it must go first; as a plain member it would outlive
    // the window destroyed on the next line.
    device_.reset();
    SDL_DestroyWindow(window_);
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(kSubsystems);
}

RenderDevice& SdlWindow::device() {
    return *device_;
}

Vec2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::drawableSize() const {
    return device_->OutputSize();
}

void SdlWindow::SetFullscreen(bool on) {
    // The flag changes only when SDL succeeds, so it keeps describing the real state, and the F11
    // handling can detect a failed switch by comparing it.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    else
        Log::Error(std::string("cannot switch full screen: ") + SDL_GetError());
}

bool SdlWindow::SetVsync(bool on) {
    if (on == vsync_) return true;
    if (!device_->SetVsync(on)) return false;
    vsync_ = on;
    return true;
}

void SdlWindow::StartTextInput() {
    SDL_StartTextInput();
}
void SdlWindow::StopTextInput() {
    SDL_StopTextInput();
}
bool SdlWindow::textInputActive() const {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

void SdlWindow::PumpEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, engine);
}

void SdlWindow::HandleEvent(const SDL_Event& e, Engine& engine) {
    if (e.type == SDL_QUIT) {
        engine.RequestQuit();
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                engine.RequestQuit();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimized_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            // Any of these means the window is visible again. If focus has not returned yet,
            // UpdatePause still keeps the game paused.
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                minimized_ = false;
                break;
            default:
                break;
        }
        UpdatePause(engine);
        return;
    }
    // Key repeats are ignored, or holding F11 would flip the mode over and over. The key press
    // still goes on to the input below.
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
        const bool was = fullscreen_;
        SetFullscreen(!fullscreen_);
        if (fullscreen_ != was && fullscreenListener_) fullscreenListener_(fullscreen_);
    }
    const Vec2 win = windowSize();
    const Vec2 drawable = drawableSize();
    // Factor from window coordinates to drawable pixels: a 1280x720 window with a 2560x1440
    // drawable gives 2 on both axes. A side of zero falls back to 1 to avoid dividing by zero.
    const Vec2 scale{win.x > 0.f ? drawable.x / win.x : 1.f,
                     win.y > 0.f ? drawable.y / win.y : 1.f};
    input_.Handle(e, scale, drawable);
}

void SdlWindow::UpdatePause(Engine& engine) {
    const bool paused = !focused_ || minimized_;
    // Acts only on a change. Minimising can also take the focus, which brings two events but a
    // single pause; resuming needs both focus and a window that is not minimised.
    if (paused == paused_) return;
    paused_ = paused;
    // Keys held when the player switched away would otherwise stay down for ever.
    if (paused) input_.ReleaseAll();
    engine.SetPaused(paused);
}

}  // namespace dw
