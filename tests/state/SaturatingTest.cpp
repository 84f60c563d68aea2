/*
 * Checks integer sums, differences and float-to-int floors at the ends of the int range, where the
 * result must stop at the limit instead of wrapping.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "state/Saturating.h"

namespace dw {
namespace {

TEST(Saturating, SumsAndDifferencesStopAtTheEndsOfTheIntRange) {
    // In the row {3, INT_MIN} the true difference is 2147483651, above INT_MAX, so INT_MAX is
    // expected; the sum fits and stays exact.
    const struct {
        int a, b, sum, difference;
    } cases[] = {
        {120, 5, 125, 115},
        {INT_MAX, 5, INT_MAX, INT_MAX - 5},
        {INT_MAX, INT_MAX, INT_MAX, 0},
        {INT_MIN, 1, INT_MIN + 1, INT_MIN},
        {INT_MIN, -1, INT_MIN, INT_MIN + 1},
        {3, INT_MIN, INT_MIN + 3, INT_MAX},
        {-5, INT_MAX, INT_MAX - 5, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
}

// Rounding goes downwards, so -0.5 gives -1 and not 0. Infinities go to the matching limit, and
// NaN, which has no order, gives 0.
TEST(Saturating, FloorOfAFloatAmountStaysAnInt) {
    const struct {
        float value;
        int floor;
    } cases[] = {
        {59.9f, 59},         {-0.5f, -1},          {3e9f, INT_MAX}, {-3e9f, INT_MIN},
        {INFINITY, INT_MAX}, {-INFINITY, INT_MIN}, {NAN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SaturatingFloor(c.value), c.floor) << c.value;
}

}  // namespace
}  // namespace dw
