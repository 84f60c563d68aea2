#pragma once
// Everything between the engine and the player: the window (or nothing, headless), the
// render pipeline with the world and interface passes, pointer routing, the mixer and
// the web-address opener. Headless keeps the same state with null devices.

#include <functional>
#include <memory>

#include "app/ScriptRunner.h"
#include "platform/core/Vec.h"

namespace dw {

class Display;
class Engine;
struct GameAssets;
class UrlOpener;
namespace ui {
class UiSystem;
}

class Presentation {
public:
    /// Opens the window and sound device (or their null twins when `headless`).
    /// Returns nullptr when a window was asked for and none can be opened. Benchmarks turn
    /// `vsync` off to time whole frames; the game opens in full screen when the player
    /// chose it.
    static std::unique_ptr<Presentation> Create(Engine& engine, const GameAssets& assets,
                                                bool headless, bool vsync = true,
                                                bool fullscreen = false);
    virtual ~Presentation() = default;

    /// Between frames: window events into the engine's input.
    virtual void PumpEvents() = 0;
    /// Draws the last frame's scene again without stepping it (a paused replay).
    virtual void Redraw() = 0;
    /// In a window with a frame cap: waits out the rest of the frame. Headless never waits.
    virtual void PaceFrame() = 0;
    /// Length of the coming frame in seconds: fixed 1/60 headless, measured in a window.
    virtual float NextFrameTime() = 0;
    /// The pointer and screenshot actions of `--script`.
    virtual ScriptRunner::Hooks ScriptHooks() = 0;
    virtual UrlOpener& urls() = 0;
    /// Resizes the window (or the headless screen) to `pixels`.
    virtual void SetScreenSize(Vec2 pixels) = 0;
    /// The interface system routing pointers; lives as long as this presentation.
    virtual ui::UiSystem& ui() = 0;
    /// Full screen, vsync, frame cap and interface scale, applied at once.
    virtual Display& display() = 0;
    /// Called after the player switched full screen with F11.
    virtual void SetFullscreenListener(std::function<void(bool)> listener) = 0;
};

}  // namespace dw
