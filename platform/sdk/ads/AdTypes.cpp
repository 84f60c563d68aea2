/*
 * Formats event arguments and rewards as one line of text from their fields.
 */
#include "platform/sdk/ads/AdTypes.h"

#include <fmt/format.h>

namespace dw {

std::string AdEventArgs::ToString() const {
    return "AdEventArgs(" + adUnitId + ")";
}

std::string Reward::ToString() const {
    return fmt::format("Reward({}, {})", type, amount);
}

}  // namespace dw
