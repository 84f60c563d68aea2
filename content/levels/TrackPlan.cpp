/*
 * Turns a design and a difficulty into a TrackPlan: the ground as a line of points, plus what
 * stands on it. The Planner moves a cursor (x_, y_) to the right and each Lay call adds ground
 * from there, so sections, checkpoint pads and the finish join end to end. Bumps are added once
 * all the ground is laid, and pickups and hazards come last because their heights are read from
 * the finished ground.
 */
#include "content/levels/TrackPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dw {
namespace {

constexpr float kPi = 3.14159265f;
// The start pad: the car starts here, its camera (3.2 m ahead of it) just right of x = 0.
constexpr float kStartX = -3.1f;
constexpr float kBackWallX = -40.f;
constexpr float kPadLength = 10.f;
constexpr float kFinishPad = 16.f;
constexpr float kRunOut = 35.f;

// Eases from 0 to 1 with no slope at either end, so pieces shaped with it start and stop level.
// Expects t in 0..1.
float Smooth(float t) {
    return t * t * (3.f - 2.f * t);
}

// Height of `shape` at u metres into a section of length L, relative to its start.
float ShapeAt(const Section& s, float h, float u) {
    const float L = s.length, t = std::clamp(u / L, 0.f, 1.f);
    switch (s.shape) {
        case Shape::Flat:
            return 0.f;
        case Shape::Hill:
            return h * 0.5f * (1.f - std::cos(2.f * kPi * t));
        case Shape::Climb:
            return h * 0.5f * (1.f - std::cos(kPi * t));
        case Shape::Rolling:
            return h * 0.5f * (1.f - std::cos(2.f * kPi * std::max(1.f, s.param) * t));
        case Shape::Valley:
            return -h * 0.5f * (1.f - std::cos(2.f * kPi * t));
        case Shape::Kicker: {
            // A ramp steepening up to the lip, then a long smooth fall to the landing.
            const float lip = 0.4f;
            // The cube makes the lip the steepest point: with L = 20 and h = 2 the lip is at 8 m
            // and the slope there is 3 * 2 / 8 = 0.75. The fall after it ends at h - (h + param) =
            // -param.
            if (t <= lip) return h * std::pow(t / lip, 3.f);
            return h - (h + s.param) * Smooth((t - lip) / (1.f - lip));
        }
        case Shape::Steps: {
            const int n = std::max(1, static_cast<int>(s.param));
            // Each ledge is level first and rises at its end. With L = 20, param = 4 and h = 4, a
            // ledge is 5 m long: 2.8 m level, then 2.2 m in which it climbs 1 m. Capping k at n -
            // 1 keeps u = L in the last ledge, where the height comes to h.
            const float ledge = L / n, riser = std::min(2.2f, ledge * 0.5f);
            const int k = std::min(n - 1, static_cast<int>(u / ledge));
            const float into = u - k * ledge;
            const float climbed =
                into < ledge - riser ? 0.f : Smooth((into - ledge + riser) / riser);
            return h / n * (k + climbed);
        }
    }
    return 0.f;
}

// Where a shape's lip (kicker) or top sits, as a fraction of its length.
float TopAt(const Section& s) {
    switch (s.shape) {
        case Shape::Kicker:
            return 0.4f;
        case Shape::Climb:
            return s.height >= 0.f ? 1.f : 0.f;
        case Shape::Valley:
            return 1.f;
        case Shape::Steps:
            return 1.f;
        default:
            return 0.5f;
    }
}

// Smooth noise in -1..1 from a hash of the lattice points.
float Lattice(std::int64_t i, std::uint32_t seed) {
    // The same point and seed give the same value, so a track's bumps come out alike each time it
    // is planned.
    std::uint64_t v =
        static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull ^ seed * 0xBF58476D1CE4E5B9ull;
    v ^= v >> 31;
    v *= 0x94D049BB133111EBull;
    v ^= v >> 29;
    return static_cast<float>(v & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.f - 1.f;
}

float Noise(float x, std::uint32_t seed) {
    // The track starts left of x = 0, so this must be floor and not a cast: -0.5 gives -1 and
    // leaves 0.5 to blend with, where a cast would give 0 and leave -0.5.
    const float f = std::floor(x);
    const auto i = static_cast<std::int64_t>(f);
    return Lattice(i, seed) + (Lattice(i + 1, seed) - Lattice(i, seed)) * Smooth(x - f);
}

struct Span {
    float x0, x1;
};

struct Laid {
    const Section* section;
    float x0, h;
};

class Planner {
  public:
    Planner(const MapDesign& design, Difficulty d) : design_(design), hard_(d == Difficulty::Hard) {}

    // Good for a single call: the plan is moved out at the end and the lists are not cleared.
    TrackPlan Plan() {
        LayStart();
        const float total = TotalLength();
        float sinceCheckpoint = 0.f, laidSoFar = 0.f;
        for (const Section& s : design_.sections) {
            if (!Included(s)) continue;
            const float h =
                s.shape == Shape::Flat ? 0.f : s.height * (hard_ ? design_.hardHeight : 1.f);
            laid_.push_back({&s, x_, h});
            // The index counts the design's whole section list, including sections this difficulty
            // skips.
            plan_.sections.push_back({static_cast<int>(&s - design_.sections.data()), x_});
            Lay(s.length, [&](float u) { return ShapeAt(s, h, u); });
            sinceCheckpoint += s.length;
            laidSoFar += s.length;
            const float every = design_.checkpointEvery[hard_ ? 1 : 0];
            // Checkpoints go only between sections, so the real distance can be longer than
            // `every`. With 110, one is laid after at least 110 m, provided more than 44 m of
            // sections are still to come; this keeps the last one away from the finish.
            if (sinceCheckpoint >= every && total - laidSoFar > every * 0.4f) {
                checkpoints_.push_back(x_ + kPadLength * 0.5f);
                Calm(x_, x_ + kPadLength);
                Lay(kPadLength, [](float) { return 0.f; });
                sinceCheckpoint = 0.f;
            }
        }
        plan_.finishX = x_ + kFinishPad * 0.5f;
        Calm(x_, x_ + kFinishPad + kRunOut);
        Lay(kFinishPad + kRunOut, [](float) { return 0.f; });
        // The end wall keeps a car that overshoots from falling off the world.
        Lay(12.f, [](float u) { return 8.f * Smooth(u / 12.f); });
        Roughen();
        Place();
        return std::move(plan_);
    }

  private:
    bool Included(const Section& s) const {
        return s.only == Variant::Both || (s.only == Variant::HardOnly) == hard_;
    }

    float TotalLength() const {
        float total = 0.f;
        for (const Section& s : design_.sections)
            if (Included(s)) total += s.length;
        return total;
    }

    template <class F>
    void Lay(float length, F height) {
        const float y0 = y_;
        const int n = std::max(1, static_cast<int>(std::lround(length / TrackPlan::kStep)));
        // Starts at 1 because the point at the cursor is already there from the piece before. The
        // last sample falls on `length` itself, so the next piece joins without a gap.
        for (int i = 1; i <= n; ++i) {
            const float u = length * i / n;
            plan_.surface.push_back({x_ + u, y0 + height(u)});
        }
        x_ += length;
        y_ = y0 + height(length);
    }

    void LayStart() {
        // A slope behind the start stops a car that reverses away from the track.
        x_ = kBackWallX;
        // The ground falls from 7 to 0 between x = -40 and x = -30, then runs level to x = 10,
        // where the first section begins.
        y_ = 7.f;
        plan_.surface.push_back({x_, y_});
        Lay(10.f, [](float u) { return -7.f * Smooth(u / 10.f); });
        plan_.startX = kStartX;
        Calm(kBackWallX, 10.f);
        Lay(10.f - x_, [](float) { return 0.f; });
    }

    void Calm(float x0, float x1) { calm_.push_back({x0, x1}); }

    // Small bumps everywhere but on the pads, fading in over a few metres.
    void Roughen() {
        const float amplitude = design_.roughness[hard_ ? 1 : 0];
        for (Vec2& p : plan_.surface) {
            float mask = 1.f;
            for (const Span& c : calm_) {
                // Distance outside the calm span, negative inside it: 2 m away the mask is 0.5,
                // and from 4 m on this span no longer damps the bumps.
                const float d = std::max(c.x0 - p.x, p.x - c.x1);
                mask = std::min(mask, std::clamp(d / 4.f, 0.f, 1.f));
            }
            // The weights add up to 1, so no bump is larger than the amplitude.
            const float n = 0.7f * Noise(p.x / 6.f, design_.seed) +
                            0.3f * Noise(p.x / 2.3f, design_.seed * 7u + 3u);
            p.y += amplitude * mask * n;
        }
    }

    void Item(Placed kind, float x, float above, int value = 0, int oil = 0) {
        plan_.items.push_back({kind, {x, plan_.SurfaceY(x) + above}, value, oil});
    }
    void ItemAt(Placed kind, Vec2 at, int value = 0, int oil = 0) {
        plan_.items.push_back({kind, at, value, oil});
    }

    float HighestY(float x0, float x1) const {
        float y = plan_.SurfaceY(x0);
        for (float x = x0; x <= x1; x += TrackPlan::kStep) y = std::max(y, plan_.SurfaceY(x));
        return y;
    }

    void Place() {
        for (float x : checkpoints_) Item(Placed::Checkpoint, x, TrackPlan::kStandHeight);
        for (const Laid& l : laid_) PlaceExtras(l);
    }

    void PlaceExtras(const Laid& l) {
        const Section& s = *l.section;
        const float L = s.length, x0 = l.x0, x1 = x0 + L;
        const float top = x0 + TopAt(s) * L;
        const unsigned e = s.extras;
        if (e & extras::kCoins) {
            // A 10 m section gets int(7 / 1.1) = 6 coins, from 1.5 m to 7 m into it; from about 19
            // m on, the cap of 12 holds.
            const int n = std::min(12, static_cast<int>(L * 0.7f / 1.1f));
            const float from = x0 + L * 0.15f;
            for (int i = 0; i < n; ++i) Item(Placed::Coin, from + i * 1.1f, 0.45f, 1);
        }
        if (e & extras::kAirCoins) {
            // An arc where only a car in the air can reach: past a lip, over a crest, or
            // just beyond a gully's far rim.
            const float start = s.shape == Shape::Kicker   ? top + 1.f
                                : s.shape == Shape::Valley ? x1 + 0.5f
                                                           : top - 2.5f;
            // Past a lip the ground drops away, so the arc is measured from the lip; elsewhere it
            // clears the highest ground found below it.
            const float base = s.shape == Shape::Kicker ? plan_.SurfaceY(top) + 0.7f
                                                        : HighestY(start, start + 5.f) + 1.1f;
            for (int i = 0; i < 6; ++i) {
                const float t = i / 5.f;
                ItemAt(Placed::Coin, {start + 5.f * t, base + 0.7f * std::sin(kPi * t)}, 3);
            }
        }
        if (e & extras::kBoost) Item(Placed::Boost, x0 - 4.f, 0.45f);
        if (e & extras::kCrates)
            for (float f : {0.3f, 0.5f, 0.7f}) Item(Placed::Crate, x0 + f * L, 0.28f);
        if (e & extras::kPrize) {
            // Where the top is the section's very end, as in a rising Climb, the prize is held
            // back 1 m.
            const float x = s.shape == Shape::Kicker ? top + 3.5f : std::min(top, x1 - 1.f);
            const float y =
                (s.shape == Shape::Kicker ? plan_.SurfaceY(top) : HighestY(x - 2.f, x + 2.f)) +
                2.2f;
            ItemAt(Placed::Prize, {x, y}, hard_ ? 50 : 25, hard_ ? 2 : 1);
        }
        if (e & extras::kEndPrize)
            ItemAt(Placed::EndPrize, {top + 5.f, plan_.SurfaceY(top) + 3.f}, 100, 5);
        if (e & extras::kSlowMo) {
            Item(Placed::SlowZone, s.shape == Shape::Kicker ? top - 1.f : x0, 0.f);
            Item(Placed::NormalZone, x1 + 4.f, 0.f);
        }
        if ((e & extras::kRockfall) && hard_) {
            Rockfall fall{x0, {}};
            const float at[5] = {0.35f, 0.48f, 0.58f, 0.68f, 0.8f};
            for (int i = 0; i < 5; ++i) {
                const float x = x0 + at[i] * L;
                fall.rocks.push_back(
                    {{x, plan_.SurfaceY(x) + 4.f + 0.5f * i}, 0.2f + 0.03f * (i % 4)});
            }
            plan_.rockfalls.push_back(std::move(fall));
        }
    }

    const MapDesign& design_;
    bool hard_;
    float x_ = 0.f, y_ = 0.f;
    TrackPlan plan_;
    std::vector<Span> calm_;
    std::vector<float> checkpoints_;
    std::vector<Laid> laid_;
};

}  // namespace

float TrackPlan::SurfaceY(float x) const {
    if (surface.empty()) return 0.f;
    if (x <= surface.front().x) return surface.front().y;
    if (x >= surface.back().x) return surface.back().y;
    // The returns above ensure that the point found is neither the first nor past the last, so `it
    // - 1` exists. Between (2, 1) and (4, 3), x = 3 gives 1 + 2 * 1 / 2 = 2.
    auto it = std::lower_bound(surface.begin(), surface.end(), x,
                               [](const Vec2& p, float v) { return p.x < v; });
    const Vec2 b = *it, a = *(it - 1);
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

float TrackPlan::MaxSlope(float x0, float x1) const {
    float steepest = 0.f;
    for (size_t i = 1; i < surface.size(); ++i) {
        const Vec2 a = surface[i - 1], b = surface[i];
        // A segment that only touches the range still counts. The result is rise over run, so 1
        // means 45 degrees, and fewer than two points give 0.
        if (b.x < x0 || a.x > x1) continue;
        steepest = std::max(steepest, std::abs((b.y - a.y) / (b.x - a.x)));
    }
    return steepest;
}

int TrackPlan::Count(Placed kind) const {
    return static_cast<int>(std::count_if(items.begin(), items.end(),
                                          [kind](const Placement& p) { return p.kind == kind; }));
}

TrackPlan PlanTrack(const MapDesign& design, Difficulty difficulty) {
    return Planner(design, difficulty).Plan();
}

}  // namespace dw
