#pragma once
// The game's desktop window: resizable, HiDPI aware, F11 for full screen, with the SDL
// render device that draws into it. Its event pump feeds Input and tells the engine when
// the player leaves (focus lost or minimised: paused, keys let go) and comes back, and
// when the window is closed (quit request). The screen saver stays off while it is open.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Vec.h"
#include "platform/input/SdlInput.h"

struct SDL_Window;

namespace dw {

class Engine;
class RenderDevice;
class SdlRenderDevice;

struct WindowOptions {
    std::string title = "Dunewhirl";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool fullscreen = false;
    /// Not shown on screen (tests); everything else works the same.
    bool hidden = false;
};

class SdlWindow {
  public:
    /// Initialises SDL video and controllers and opens the window with its renderer.
    /// Returns nullptr, with an error line in the log, when there is no display.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, Input& input);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    RenderDevice& device();
    SdlRenderDevice& sdlDevice() { return *device_; }

    /// Call between frames: handles every waiting SDL event.
    void PumpEvents(Engine& engine);
    /// One event, as PumpEvents handles it.
    void HandleEvent(const SDL_Event& event, Engine& engine);

    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    /// Called after F11 switched full screen on or off (the game stores the choice).
    void SetFullscreenListener(std::function<void(bool)> listener) {
        fullscreenListener_ = std::move(listener);
    }
    /// False when the renderer cannot switch now (logged); see SdlRenderDevice::SetVsync.
    bool SetVsync(bool on);
    bool vsync() const { return vsync_; }
    /// Typed text arrives (and on phones the keyboard shows) only between these calls;
    /// input fields call them when they gain and lose focus.
    void StartTextInput();
    void StopTextInput();
    bool textInputActive() const;

    /// Size in screen coordinates, and in drawable pixels (larger on HiDPI screens).
    Vec2 windowSize() const;
    Vec2 drawableSize() const;
    bool focused() const { return focused_; }
    bool minimized() const { return minimized_; }
    SDL_Window* handle() const { return window_; }

  private:
    SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderDevice> device, Input& input);
    void UpdatePause(Engine& engine);

    SDL_Window* window_;
    std::unique_ptr<SdlRenderDevice> device_;
    SdlInput input_;
    bool fullscreen_ = false;
    bool vsync_ = true;
    std::function<void(bool)> fullscreenListener_;
    bool focused_ = true;
    bool minimized_ = false;
    bool paused_ = false;
};

}  // namespace dw
