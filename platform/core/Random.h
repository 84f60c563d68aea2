#pragma once
// Seedable random numbers for the game. The mapping from raw bits to ranges is our own
// (not std::uniform_*_distribution) so a seed gives the same draws on every platform.

#include <cstdint>
#include <random>

namespace dw {

class Clock;

class Random {
  public:
    explicit Random(uint64_t seed) : engine_(seed) {}

    /// Restarts the sequence from `seed`.
    void Seed(uint64_t seed) { engine_.seed(seed); }

    /// An integer in [minInclusive, maxExclusive), every value equally likely;
    /// minInclusive when the range is empty (maxExclusive <= minInclusive).
    int Range(int minInclusive, int maxExclusive);
    /// A float between the two bounds, both included (order of the bounds does not matter).
    float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1], both ends included.
    float Value();
    /// 64 raw bits.
    uint64_t Next() { return engine_(); }

  private:
    std::mt19937_64 engine_;
};

/// Hands out seeds for "freshly seeded" generators. By default the seeds come from the
/// clock's current moment mixed with a counter, so two generators made in the same tick
/// still differ; Fix makes the whole sequence of seeds a function of one seed, which tests
/// and --seed use for deterministic runs.
class SeedSource {
  public:
    /// `clock` is not owned and must outlive the source.
    explicit SeedSource(const Clock& clock) : clock_(&clock) {}

    uint64_t NextSeed();
    /// Every later NextSeed follows a fixed sequence derived from `seed`.
    void Fix(uint64_t seed);
    /// Back to seeds from the clock.
    void Unfix() { fixed_ = false; }
    bool IsFixed() const { return fixed_; }

  private:
    const Clock* clock_;
    bool fixed_ = false;
    uint64_t state_ = 0;
    uint64_t counter_ = 0;
};

}  // namespace dw
