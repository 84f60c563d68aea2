#pragma once
// SDL events into Input: keys, mouse (pointer 0), touch fingers (pointers 1, 2, ...),
// typed text, and game controllers (any SDL's mappings know, several at once), which may
// come and go while the game runs. A pad in use that goes away is reported to Input (a
// run pauses). The pads' rumble motors are the game's Haptics.
//
// Buttons go to Input as pad buttons (the bindings make actions of them; the interface
// reads A, B and the d-pad as it always did); the left stick and the
// triggers are analog axes, which Input reads with their dead zones.

#include <array>
#include <cstdint>
#include <map>

#include "platform/core/Vec.h"
#include "platform/input/Haptics.h"
#include "platform/input/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace dw {

class SdlInput : public Haptics {
  public:
    /// `input` is not owned and must outlive this; its rumble comes here while this lives.
    explicit SdlInput(Input& input);
    ~SdlInput() override;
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
    /// Every open pad's motors (those without any ignore it).
    void Rumble(float strength, float seconds) override;

    /// The game's key for an SDL scancode, or Key::Unknown.
    static Key KeyFromScancode(int scancode);

  private:
    void Button(int button, bool down);
    void Axis(int axis, float value);
    int PointerFor(std::int64_t finger, bool create);

    Input* input_;
    std::map<std::int32_t, _SDL_GameController*> controllers_;  // by joystick instance id
    std::array<int, kPadButtonCount> buttonHolds_{};  // pads holding each button
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> pointer id
};

}  // namespace dw
