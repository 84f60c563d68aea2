/*
 * Checks that a date is written as month/day/year without padding, even for a three-digit year,
 * and that the time of day is dropped.
 */
#include "state/LicenceDate.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(LicenceDate, HasNoLeadingZeros) {
    EXPECT_EQ(FormatLicenceDate(DateTime::FromParts(2021, 7, 4, 18, 30, 0)), "7/4/2021");
    EXPECT_EQ(FormatLicenceDate(DateTime::FromParts(2026, 12, 23)), "12/23/2026");
    EXPECT_EQ(FormatLicenceDate(DateTime::FromParts(987, 1, 9)), "1/9/987");
}

}  // namespace
}  // namespace dw
