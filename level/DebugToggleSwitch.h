#pragma once
// On the debug console's on/off toggle: stores the choice under "DEBUG_CONSOLE".

#include "platform/core/Behaviour.h"

namespace dw {

class DebugToggleSwitch : public Behaviour {
  public:
    /// Listens to the toggle on the same object.
    void Awake() override;
    /// Stores 1 while the toggle is on, 0 while off, and saves.
    void onValueChange();
};

}  // namespace dw
