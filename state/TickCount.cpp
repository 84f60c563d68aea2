/*
 * Converts signed 64-bit tick counts to decimal text and back.
 */
#include "state/TickCount.h"

#include <charconv>

namespace dw {

std::string FormatTickCount(int64_t ticks) {
    return std::to_string(ticks);
}

std::optional<int64_t> ParseTickCount(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first non-digit without an error, so "12x" is refused only by `stop
    // != end`.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace dw
