/*
 * Checks dates and time spans that are both held as a count of ticks, 10,000,000 to the second,
 * starting from 1 January of year 1. The tests fix the count at known dates, turn parts into ticks
 * and back, refuse parts that name no real moment, and add and subtract across calendar borders.
 * Spans are checked both as separate components and as totals.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(DateTime, TicksFollowTheDotNetEpoch) {
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::FromParts(2000, 1, 1).ticks, 630822816000000000);
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).ticks, 621355968000000000);
    // The last whole second of year 9999 starts one second before the end of the range. Adding a
    // second less one tick reaches the greatest value.
    EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59).ticks + TicksPerSecond - 1,
              DateTime::MaxTicks);
}

TEST(DateTime, PartsRoundTripAcrossCalendarEdges) {
    struct Case {
        int y, mo, d, h, mi, s;
    };
    // The cases sit at the edges of the leap year rule: 1600 and 2000 divide by 400 and have a 29
    // February, while in 1900 the 28th is followed directly by 1 March. The first and last rows
    // are the ends of the range, to the second.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0},         {1, 12, 31, 23, 59, 59},    {1600, 2, 29, 12, 0, 0},
        {1900, 2, 28, 23, 59, 59},  {1900, 3, 1, 0, 0, 0},      {2000, 2, 29, 6, 7, 8},
        {2021, 7, 4, 9, 0, 0},      {2024, 12, 31, 23, 59, 59}, {2026, 12, 23, 8, 30, 0},
        {9999, 12, 31, 23, 59, 59},
    };
    for (const Case& c : cases) {
        const DateTime t = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
    }
}

// Impossible parts give an empty result and are not carried over: 30 February does not become 1
// March, and neither hour 24 nor second 60 rolls into the next unit.
TEST(DateTime, TryFromPartsRejectsImpossibleMoments) {
    EXPECT_TRUE(DateTime::TryFromParts(2024, 2, 29).has_value());
    EXPECT_FALSE(DateTime::TryFromParts(2023, 2, 29).has_value());
    EXPECT_FALSE(DateTime::TryFromParts(1900, 2, 29).has_value());
    EXPECT_FALSE(DateTime::TryFromParts(2024, 2, 30).has_value());
    EXPECT_FALSE(DateTime::TryFromParts(2024, 4, 31).has_value());
    EXPECT_FALSE(DateTime::TryFromParts(2024, 13, 1).has_value());
    EXPECT_FALSE(DateTime::TryFromParts(2024, 0, 1).has_value());
    EXPECT_FALSE(DateTime::TryFromParts(0, 1, 1).has_value());
    EXPECT_FALSE(DateTime::TryFromParts(10000, 1, 1).has_value());
    EXPECT_FALSE(DateTime::TryFromParts(2024, 1, 1, 24, 0, 0).has_value());
    EXPECT_FALSE(DateTime::TryFromParts(2024, 1, 1, 0, 60, 0).has_value());
    EXPECT_FALSE(DateTime::TryFromParts(2024, 1, 1, 0, 0, 60).has_value());
}

TEST(DateTime, ArithmeticCrossesMonthYearAndLeapDay) {
    const DateTime eve = DateTime::FromParts(2023, 12, 31, 23, 30, 0);
    EXPECT_EQ(eve.AddHours(1), DateTime::FromParts(2024, 1, 1, 0, 30, 0));
    EXPECT_EQ(DateTime::FromParts(2024, 2, 28, 12, 0, 0).AddDays(1),
              DateTime::FromParts(2024, 2, 29, 12, 0, 0));
    EXPECT_EQ(DateTime::FromParts(2024, 3, 1).AddDays(-1), DateTime::FromParts(2024, 2, 29));
    // 23:30 plus 1800.5 seconds is half a second past midnight, so the fraction must survive the
    // change of year.
    EXPECT_EQ(eve.AddSeconds(1800.5).Millisecond(), 500);
    EXPECT_EQ(eve.Date(), DateTime::FromParts(2023, 12, 31));
    EXPECT_EQ(eve.TimeOfDay(), TimeSpan::FromMinutes(23 * 60 + 30));
    // The days between the two dates are those of 2023, which is no leap year.
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1) - DateTime::FromParts(2023, 1, 1),
              TimeSpan::FromDays(365));
    EXPECT_LT(eve, eve.AddSeconds(1));
    EXPECT_EQ(eve + TimeSpan::FromHours(2) - TimeSpan::FromHours(2), eve);
}

TEST(TimeSpan, ComponentsAndTotalsLikeDotNet) {
    // 5.25 seconds splits into 5 seconds and 250 milliseconds. Each component holds only what the
    // larger units leave over, while a total covers the whole span: 2 days and 3 hours are 51
    // hours.
    const TimeSpan span = TimeSpan::FromDays(2) + TimeSpan::FromHours(3) +
                          TimeSpan::FromMinutes(4) + TimeSpan::FromSeconds(5.25);
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 3);
    EXPECT_EQ(span.Minutes(), 4);
    EXPECT_EQ(span.Seconds(), 5);
    EXPECT_EQ(span.Milliseconds(), 250);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 51 + 4 / 60.0 + 5.25 / 3600.0);

    // Negation shows in each component, so -2 days goes with -3 hours and -5 seconds, not with a
    // positive remainder counted from -3 days.
    const TimeSpan back = -span;
    EXPECT_EQ(back.Days(), -2);
    EXPECT_EQ(back.Hours(), -3);
    EXPECT_EQ(back.Seconds(), -5);
    EXPECT_DOUBLE_EQ(back.TotalSeconds(), -span.TotalSeconds());

    EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan::FromMinutes(90));
    // A sixtieth of a second is 166,666.67 ticks, so cutting off the fraction would give 166666.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0 / 60.0).ticks, 166667);  // rounded to the nearest tick
}

}  // namespace
}  // namespace dw
