#pragma once
// SDL events into Input: keys, mouse (pointer 0), touch fingers (pointers 1, 2, ...),
// typed text, and game controllers, which may come and go while the game runs.
//
// Controller layout: left stick and d-pad drive the stick (the d-pad wins while held);
// A is Space (jump), X and the right shoulder are Q (boost), B, Back and Start are Escape.

#include <array>
#include <cstdint>
#include <map>

#include "platform/core/Vec.h"
#include "platform/input/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace dw {

class SdlInput {
  public:
    /// `input` is not owned and must outlive this.
    explicit SdlInput(Input& input) : input_(&input) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Feeds one event. Positions are turned into window pixels of the drawable (origin
    /// top-left): mouse coordinates are multiplied by `pixelScale` (drawable / window size,
    /// above 1 on HiDPI screens) and touch positions by `drawableSize`. Returns true when
    /// the event was input.
    bool Handle(const SDL_Event& event, Vec2 pixelScale, Vec2 drawableSize);
    /// Lets go of every key, button, finger and the stick (focus lost).
    void ReleaseAll();
    /// Opens the controllers present now (later ones arrive as events).
    void OpenControllers();
    int controllerCount() const { return static_cast<int>(controllers_.size()); }

    /// The game's key for an SDL scancode, or Key::Unknown.
    static Key KeyFromScancode(int scancode);
    /// The game's key for an SDL controller button, or Key::Unknown.
    static Key KeyFromButton(int button);

  private:
    void Button(int button, bool down);
    void UpdateStick();
    int PointerFor(std::int64_t finger, bool create);

    Input* input_;
    std::map<std::int32_t, _SDL_GameController*> controllers_;  // by joystick instance id
    std::array<int, static_cast<int>(Key::Count)> buttonHolds_{};
    Vec2 axis_;
    bool dpad_[4] = {false, false, false, false};  // up, down, left, right
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> pointer id
};

}  // namespace dw
