#pragma once
// Describes a day panel of the calendar for the scene that lays it out: whether it pays
// gears, oil or both, and the pictures of each. No operation of the game reads it.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace dw {

class DailyPrizeItem : public Component {
  public:
    bool isGearPrize = false;
    bool isOilPrize = false;
    /// Picture names.
    std::vector<std::string> gearImages;
    std::vector<std::string> oilImages;
};

}  // namespace dw
