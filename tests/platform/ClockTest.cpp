/*
 * Checks a clock that either stands at a set moment or follows the system time, with advances
 * added on top in both modes. Fixed moments can be compared exactly. Real time moves on between
 * two reads, so those checks use bounds, and the order of the reads decides which bound can be
 * strict.
 */
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace dw {
namespace {

// Drops the fraction of the second, so the result may lie almost a second before the real moment.
std::time_t RealtimeSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

TEST(Clock, FixedMomentMovesOnlyByAdvance) {
    Clock clock;
    const DateTime moment = DateTime::FromParts(2026, 12, 23, 8, 30, 0);
    clock.Set(moment);
    EXPECT_TRUE(clock.IsFixed());
    EXPECT_EQ(clock.Now(), moment);
    EXPECT_EQ(clock.Now(), moment);
    // 08:30 plus 16 hours crosses midnight to 00:30 on the 24th, so Today must change too. The
    // negative advance then goes back one day and keeps the time.
    clock.Advance(TimeSpan::FromHours(16));
    EXPECT_EQ(clock.Now(), DateTime::FromParts(2026, 12, 24, 0, 30, 0));
    EXPECT_EQ(clock.Today(), DateTime::FromParts(2026, 12, 24));
    clock.Advance(-TimeSpan::FromDays(1));
    EXPECT_EQ(clock.Now(), DateTime::FromParts(2026, 12, 23, 0, 30, 0));
}

TEST(Clock, SetDropsEarlierAdvances) {
    Clock clock;
    // Set must discard these three days, or Now would give 7 July instead of the 4th.
    clock.Advance(TimeSpan::FromDays(3));
    const DateTime moment = DateTime::FromParts(2021, 7, 4);
    clock.Set(moment);
    EXPECT_EQ(clock.Now(), moment);
}

TEST(Clock, SystemModeMatchesLocalTimeAndAddsAdvances) {
    // The system clock runs on between the reads, so compare against bounds read around it,
    // from the same clock: time() reads a coarse copy that can lag it across a second's edge.
    const std::time_t before = RealtimeSeconds();
    const DateTime now = Clock::SystemNow();
    const std::time_t after = RealtimeSeconds();
    std::tm lo{}, hi{};
    localtime_r(&before, &lo);
    localtime_r(&after, &hi);
    // tm counts years from 1900 and months from 0.
    const DateTime low = DateTime::FromParts(lo.tm_year + 1900, lo.tm_mon + 1, lo.tm_mday,
                                             lo.tm_hour, lo.tm_min, lo.tm_sec);
    const DateTime high = DateTime::FromParts(hi.tm_year + 1900, hi.tm_mon + 1, hi.tm_mday,
                                              hi.tm_hour, hi.tm_min, hi.tm_sec);
    EXPECT_GE(now, low);
    // The upper read was cut to a whole second, so the true moment may lie up to a second after
    // it.
    EXPECT_LT(now, high + TimeSpan::FromSeconds(1));

    Clock clock;
    EXPECT_FALSE(clock.IsFixed());
    clock.Advance(TimeSpan::FromDays(2));
    const DateTime shifted = clock.Now();
    // The system is read after the shifted clock, so the difference can fall slightly short of two
    // days but never exceed them.
    const TimeSpan ahead = shifted - Clock::SystemNow();
    EXPECT_GT(ahead.TotalSeconds(), TimeSpan::FromDays(2).TotalSeconds() - 1);
    EXPECT_LE(ahead.TotalSeconds(), TimeSpan::FromDays(2).TotalSeconds());

    clock.FollowSystem();
    const DateTime plain = clock.Now();
    // Had the two days survived FollowSystem, the difference would be about 172800 seconds.
    EXPECT_LT((plain - Clock::SystemNow()).TotalSeconds(), 1.0);
}

}  // namespace
}  // namespace dw
