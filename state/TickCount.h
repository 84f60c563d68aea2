#pragma once
// The tick count: a moment stored as the decimal text of its signed 64-bit ticks
// ("dailyTicks", "sevenDayProcess", "spinWheelButton").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

/// Digits, with a leading "-" only when negative.
std::string FormatTickCount(int64_t ticks);
/// Optional "-" then digits only, within the 64-bit range; blanks, "+", other characters,
/// an empty text or an overflow give nullopt.
std::optional<int64_t> ParseTickCount(std::string_view text);

}  // namespace dw
