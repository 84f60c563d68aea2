/*
 * Checks the toolbox timer's text and its opening price with tables of elapsed times.
 */
#include "rewards/ToolboxCountdown.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TimeSpan Hms(int h, int m, int s) {
    return TimeSpan::FromSeconds(h * 3600 + m * 60 + s);
}

TEST(ToolboxCountdownTest, TextCountsDownUnpadded) {
    // Whole elapsed seconds plus one are taken off: 3 h less 2:54:50 leaves 5:10, shown as 0:5:9.
    // A fraction of a second is dropped first.
    struct Case {
        int hours;
        TimeSpan elapsed;
        const char* text;
    } cases[] = {
        {3, Hms(0, 0, 0), "2:59:59"},  {3, Hms(2, 54, 50), "0:5:9"},
        {3, Hms(2, 59, 59), "0:0:0"},  {3, Hms(1, 0, 0) + TimeSpan{9'999'999}, "1:59:59"},
        {1, Hms(0, 30, 0), "0:29:59"}, {30, Hms(25, 0, 1), "4:59:58"},
    };
    for (const Case& c : cases) EXPECT_EQ(CountdownText(c.hours, c.elapsed), c.text) << c.text;
}

TEST(ToolboxCountdownTest, CostRoundsHalvesToEvenAndNeverPaysThePlayer) {
    // Minutes left over ten: 95 left gives 9.5 and costs 10, 5 left gives 0.5 and costs 0. Past
    // the end the price stays 0.
    struct Case {
        TimeSpan elapsed;
        int cost;
    } cases[] = {
        {Hms(0, 0, 0), 18},  {Hms(1, 35, 0), 8},  {Hms(1, 45, 0), 8},
        {Hms(1, 25, 0), 10}, {Hms(1, 36, 0), 8},  {Hms(2, 55, 0), 0},
        {Hms(2, 54, 0), 1},  {Hms(2, 59, 59), 0}, {Hms(5, 0, 0), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenNowCost(3, c.elapsed), c.cost) << c.elapsed.TotalMinutes() << " minutes";
}

}  // namespace
}  // namespace dw
