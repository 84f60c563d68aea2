#pragma once
// What shakes in the player's hands: a gamepad's rumble motors. The game asks through
// Input::Rumble; a backend with pads (SdlInput) answers, and without one nothing shakes.

namespace dw {

class Haptics {
  public:
    virtual ~Haptics() = default;
    /// `strength` 0..1 for `seconds`.
    virtual void Rumble(float strength, float seconds) = 0;
};

}  // namespace dw
