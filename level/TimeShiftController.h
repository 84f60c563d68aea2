#pragma once
// A zone that slows the global time scale down to `timeSpeed`, or brings it back to
// normal. Its steps are paced in real time: they must not slow with the scale they change.

#include "platform/core/Behaviour.h"

namespace dw {

class TimeShiftController : public Behaviour {
  public:
    /// Target time scale; 0 or less becomes 1 at start.
    float timeSpeed = 0.f;

    void Start() override;

    /// Entering a slow-down zone.
    void SetTimeShift();
    /// Entering a normal-time zone: starts the restore, then sets the scale to 1.
    void RestartTime();

    /// Lowers the scale by 0.1 every 0.1 s of real time until it is not above `timeSpeed`.
    Sequence SlowDownTime();
    /// Raises the scale by 0.1 every 0.01 s of real time up to `timeSpeed`, then back to 1.
    Sequence RestartTimeShift();
};

}  // namespace dw
