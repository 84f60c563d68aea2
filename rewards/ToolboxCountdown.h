#pragma once
// The arithmetic of a toolbox countdown: what the slot's status line shows and what
// opening at once costs, for a slot of `hours` whole hours with `elapsed` gone by.

#include <string>

#include "platform/core/DateTime.h"

namespace dw {

/// "h:m:s" left, unpadded: hours − whole elapsed hours − 1, 59 − minutes, 59 − seconds.
/// A 3-hour box shows "2:59:59" at the start and "0:5:9" at 2 h 54 min 50 s.
std::string CountdownText(int hours, TimeSpan elapsed);

/// One oil per ten minutes left, (hours × 60 − elapsed minutes) / 10 rounded half to even:
/// 18 at the start of a 3-hour box, 8 at both 95 and 105 minutes, 0 at 175. Never below 0,
/// so a countdown that ran past its end between two ticks cannot pay the player oil.
int OpenNowCost(int hours, TimeSpan elapsed);

}  // namespace dw
