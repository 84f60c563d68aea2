#include "rewards/ToolboxCountdown.h"

#include <cmath>

namespace dw {

std::string CountdownText(int hours, TimeSpan elapsed) {
    // Whole hours rather than the hours-of-day part, so boxes of a day or more count
    // down too; the two agree below 24 hours.
    const int64_t h = elapsed.ticks / TicksPerHour;
    return std::to_string(hours - h - 1) + ":" + std::to_string(59 - elapsed.Minutes()) + ":" +
           std::to_string(59 - elapsed.Seconds());
}

int OpenNowCost(int hours, TimeSpan elapsed) {
    const double left = (hours * 60.0 - elapsed.TotalMinutes()) / 10.0;
    // nearbyint rounds in the current mode; the game never changes it from to-nearest,
    // which sends halves to the even neighbour.
    const double cost = std::nearbyint(left);
    return cost > 0 ? static_cast<int>(cost) : 0;
}

}  // namespace dw
