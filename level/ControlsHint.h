#pragma once
// One line naming the car's controls on the device the player last used: key caps for
// the keyboard, buttons and the stick for a pad, nothing for touch and the mouse (the
// on-screen controls speak for themselves). Shown for the first seconds of a run in the
// HUD, and all along on the pause panel.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"

namespace dw {

namespace ui {
class Text;
}

class ControlsHint : public Behaviour {
  public:
    Ref<ui::Text> text;
    /// Hidden after this many seconds of real time; 0 keeps it.
    float showSeconds = 0.f;

    /// The line for `device`, from the game's key and pad layout; empty for pointers.
    static std::string For(InputDevice device);

    void OnEnable() override;
    void Update() override;

  private:
    float shown_ = 0.f;
};

}  // namespace dw
