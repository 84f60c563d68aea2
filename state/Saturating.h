#pragma once
// Balances (gears, oil) and counters are whole numbers that stop at the ends of the int
// range instead of wrapping, however extreme a stored value is: a full purse stays full
// and what is saved is what the player is shown.

#include <climits>
#include <cmath>
#include <cstdint>

namespace dw {

constexpr int ClampToInt(int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

constexpr int SaturatingAdd(int a, int b) {
    return ClampToInt(int64_t{a} + b);
}

constexpr int SaturatingSub(int a, int b) {
    return ClampToInt(int64_t{a} - b);
}

/// A whole number of a float amount, rounded down; nothing for not-a-number.
inline int SaturatingFloor(float value) {
    if (std::isnan(value)) return 0;
    const double down = std::floor(double(value));
    return down >= double(INT_MAX) ? INT_MAX : down <= double(INT_MIN) ? INT_MIN : int(down);
}

}  // namespace dw
