#pragma once
// The switch of the debug console: stores the player's choice under "DEBUG_CONSOLE" for
// the levels' consoles to report.

#include "platform/core/Behaviour.h"

namespace dw {

class DebugToggleSwitch : public Behaviour {
  public:
    /// For the value-changed event of the toggle on this object: stores 1 when it is on,
    /// else 0, and saves.
    void onValueChange();
};

}  // namespace dw
