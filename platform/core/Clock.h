#pragma once
// The game's local clock. It follows the system's local time, or a moment that tests
// and the command line (--now, script "clock" lines) set; either way Advance moves it.

#include "platform/core/DateTime.h"

namespace dw {

class Clock {
  public:
    /// Starts following the system local time with no offset.
    Clock() = default;

    /// The current local moment: the fixed moment (plus advances) when set, otherwise
    /// the system local time plus every Advance so far.
    DateTime Now() const;
    /// Midnight of Now()'s day.
    DateTime Today() const { return Now().Date(); }

    /// Fixes the clock at `moment`; only Advance moves it from then on.
    void Set(DateTime moment);
    /// Moves the clock by `span` (negative goes back) in either mode.
    void Advance(TimeSpan span);
    /// Back to the system local time, dropping the fixed moment and every advance.
    void FollowSystem();
    bool IsFixed() const { return fixed_; }

    /// The system's local time now, read through localtime_r (the C++ library here has
    /// no time-zone database).
    static DateTime SystemNow();

  private:
    bool fixed_ = false;
    DateTime moment_{};  // fixed mode: the moment shown
    TimeSpan offset_{};  // system mode: added to the system time
};

}  // namespace dw
