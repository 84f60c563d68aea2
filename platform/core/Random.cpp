#include "platform/core/Random.h"

#include <algorithm>

#include "platform/core/Clock.h"

namespace dw {
namespace {

constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;

// SplitMix64's finaliser: spreads neighbouring inputs (consecutive ticks, counters)
// over all 64 bits.
uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely: draws past the last whole multiple of
    // `span` would favour the low values.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw = engine_();
    while (draw >= limit) draw = engine_();
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
    constexpr float kScale = 1.0f / 16777215.0f;
    return static_cast<float>(engine_() >> 40) * kScale;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    const float v = lo + (hi - lo) * Value();
    // Rounding of the product can step one ulp past a bound.
    return std::clamp(v, lo, hi);
}

uint64_t SeedSource::NextSeed() {
    if (fixed_) {
        state_ += kGolden;
        return Mix(state_);
    }
    ++counter_;
    return Mix(static_cast<uint64_t>(clock_->Now().ticks) ^ Mix(counter_ * kGolden));
}

void SeedSource::Fix(uint64_t seed) {
    fixed_ = true;
    state_ = seed;
}

}  // namespace dw
