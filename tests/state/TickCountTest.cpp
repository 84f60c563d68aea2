/*
 * Checks that 64-bit tick counts turn into plain decimal text and back without loss, and that
 * malformed text gives no value.
 */
#include "state/TickCount.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/DateTime.h"

namespace dw {
namespace {

TEST(TickCount, FormatsPlainDecimal) {
    // 1 January 2000 is 730119 days after 1 January 0001; at 864000000000 ticks a day that gives
    // this number.
    EXPECT_EQ(FormatTickCount(DateTime::FromParts(2000, 1, 1).ticks), "630822816000000000");
    EXPECT_EQ(FormatTickCount(0), "0");
    EXPECT_EQ(FormatTickCount(-42), "-42");
    // The lowest value has no positive counterpart in int64_t, so a formatter that negates first
    // would overflow here.
    EXPECT_EQ(FormatTickCount(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(TickCount, ParsesTheFullRange) {
    for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{638400000000000000},
                      std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()})
        EXPECT_EQ(ParseTickCount(FormatTickCount(v)), v);
}

// The parser takes an optional minus and digits, with nothing around them. The two 19-digit values
// lie just one past either end of the range.
TEST(TickCount, RejectsJunkAndOverflow) {
    for (const char* text :
         {"", "-", "+5", " 5", "5 ", "5x", "1e9", "0x10", "1.5", "--5", "9223372036854775808",
          "-9223372036854775809", "99999999999999999999999"})
        EXPECT_FALSE(ParseTickCount(text).has_value()) << '"' << text << '"';
}

}  // namespace
}  // namespace dw
