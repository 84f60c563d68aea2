/*
 * Checks the random generator's bounds, spread and repeatability, then the source that hands out
 * seeds for it. The statistical checks use fixed seeds, so a run gives the same numbers each time
 * and can't fail by chance. A fixed seed source has to repeat its seeds exactly, while one fed by
 * the clock must give different seeds even when the clock stands still.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Clock.h"

namespace dw {
namespace {

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
    Random random(7);
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 6000; ++i) {
        const int v = random.Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        // Adding 2 maps the values -2 to 3 onto the indexes 0 to 5.
        ++counts[v + 2];
    }
    for (int c : counts) EXPECT_GT(c, 800);  // about 1000 each
}

TEST(Random, EmptyIntRangeGivesMin) {
    Random random(1);
    // An empty or reversed range yields its lower bound, and [3, 4) holds nothing but 3.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(3, 4), 3);
}

TEST(Random, FullIntRangeStaysInBounds) {
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 2^32 - 1, doesn't fit an int, so computing it in signed
        // arithmetic would overflow.
        const int v = random.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatsStayWithinBothBounds) {
    Random random(11);
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = random.Range(-0.3f, 0.7f);
        ASSERT_GE(r, -0.3f);
        ASSERT_LE(r, 0.7f);
    }
    // Of 10000 even draws about ten should fall below 0.001, and as many above 0.999.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        const int va = a.Range(0, 1000);
        EXPECT_EQ(va, b.Range(0, 1000));
        // Two seeds may agree on a single draw, so one difference among the twenty is enough.
        differs |= va != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    // By now a has made 20 draws; seeding must take it back to the very start.
    a.Seed(42);
    Random fresh(42);
    EXPECT_EQ(a.Next(), fresh.Next());
}

TEST(SeedSource, FixedSeedGivesTheSameSequenceOfSeeds) {
    Clock clock;
    SeedSource first(clock), second(clock);
    first.Fix(99);
    second.Fix(99);
    std::set<uint64_t> seen;
    for (int i = 0; i < 10; ++i) {
        const uint64_t s = first.NextSeed();
        EXPECT_EQ(s, second.NextSeed());
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 10u);
    second.Fix(100);
    first.Fix(99);
    EXPECT_NE(first.NextSeed(), second.NextSeed());
}

TEST(SeedSource, ClockSeedsDifferWithinOneMoment) {
    Clock clock;
    clock.Set(DateTime::FromParts(2026, 1, 1));
    SeedSource source(clock);
    EXPECT_FALSE(source.IsFixed());
    const uint64_t a = source.NextSeed();
    const uint64_t b = source.NextSeed();
    EXPECT_NE(a, b);
    clock.Advance(TimeSpan::FromSeconds(1));
    SeedSource other(clock);
    EXPECT_NE(other.NextSeed(), a);
}

}  // namespace
}  // namespace dw
