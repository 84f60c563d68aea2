/*
 * Builds a track's height line as a run of surface points behind a cursor (x_, y_) that each piece
 * starts from and moves to its own end. Lay does all the sampling; the pieces only hand it a
 * height measured from the cursor. Coin rows, checkpoints and boosts look up the surface, so the
 * ground under them must be laid first. Finish moves the plan out, so it comes last and only once.
 */
#include "content/daily/ChallengeGround.h"

#include <algorithm>
#include <cmath>

namespace dw {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBackWallX = -20.f;
constexpr float kStartX = -3.1f;
constexpr float kFinishPad = 12.f;
constexpr float kRunOut = 14.f;
// A pit's walls are one surface step wide: all but sheer.
constexpr float kWall = TrackPlan::kStep;

// Runs from 0 to 1 and is level at both ends, so eased pieces join flats without a kink.
float Ease(float t) {
    return 0.5f * (1.f - std::cos(kPi * std::clamp(t, 0.f, 1.f)));
}

}  // namespace

ChallengeGround::ChallengeGround(float padEnd) {
    // A slope behind the start stops a car that reverses away from the track.
    x_ = kBackWallX;
    // 6 up, then 6 down over 8, puts the pad at height 0 from x = -12; padEnd must lie beyond
    // that.
    y_ = 6.f;
    plan_.surface.push_back({x_, y_});
    Lay(8.f, [](float u) { return -6.f * Ease(u / 8.f); });
    plan_.startX = kStartX;
    Flat(padEnd - x_);
}

template <class F>
void ChallengeGround::Lay(float length, F height) {
    const float y0 = y_;
    // Rounds to whole steps, at least one, then spreads them evenly so that the last point falls
    // exactly on the end.
    const int n = std::max(1, static_cast<int>(std::lround(length / TrackPlan::kStep)));
    for (int i = 1; i <= n; ++i) {
        const float u = length * static_cast<float>(i) / static_cast<float>(n);
        plan_.surface.push_back({x_ + u, y0 + height(u)});
    }
    x_ += length;
    y_ = y0 + height(length);
}

void ChallengeGround::Flat(float length) {
    Lay(length, [](float) { return 0.f; });
}

void ChallengeGround::Slope(float length, float rise) {
    Lay(length, [=](float u) { return rise * Ease(u / length); });
}

void ChallengeGround::Hump(float length, float height) {
    Lay(length, [=](float u) { return height * 0.5f * (1.f - std::cos(2.f * kPi * u / length)); });
}

void ChallengeGround::Dip(float length, float depth) {
    Hump(length, -depth);
}

// `width` includes both walls, so it must exceed two of them. The far wall climbs depth + step: 3
// deep with step 1 ends 1 above the near side.
ChallengeGround::Span ChallengeGround::Pit(float width, float depth, float step) {
    const float floor = width - 2.f * kWall;
    Lay(kWall, [=](float u) { return -depth * u / kWall; });
    const Span bottom{x_, x_ + floor};
    Flat(floor);
    Lay(kWall, [=](float u) { return (depth + step) * u / kWall; });
    return bottom;
}

// Rises with the square of the distance: halfway along it has only a quarter of its height.
void ChallengeGround::Kicker(float length, float height) {
    Lay(length, [=](float u) { return height * std::pow(u / length, 2.f); });
    Lay(kWall, [=](float u) { return -height * u / kWall; });
}

void ChallengeGround::Item(Placed kind, Vec2 at, int value, int oil) {
    plan_.items.push_back({kind, at, value, oil});
}

void ChallengeGround::Coin(Vec2 at, int value) {
    Item(Placed::Coin, at, value);
}

void ChallengeGround::CoinRow(float x, int count, float gap, float above) {
    for (int i = 0; i < count; ++i) {
        const float cx = x + gap * static_cast<float>(i);
        Coin({cx, plan_.SurfaceY(cx) + above});
    }
}

void ChallengeGround::CoinArc(Vec2 from, Vec2 to, int count, float lift, int value) {
    for (int i = 0; i < count; ++i) {
        // Both ends get a coin; a single coin lands on `from`, avoiding a division by zero.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.f;
        Coin(
            {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t + lift * std::sin(kPi * t)},
            value);
    }
}

void ChallengeGround::Checkpoint(float x) {
    Item(Placed::Checkpoint, {x, plan_.SurfaceY(x) + TrackPlan::kStandHeight});
}

void ChallengeGround::Boost(float x) {
    Item(Placed::Boost, {x, plan_.SurfaceY(x) + 0.45f});
}

void ChallengeGround::Prize(Vec2 at, int gears, int oil) {
    Item(Placed::Prize, at, gears, oil);
}

void ChallengeGround::EndPrize(Vec2 at, int gears, int oil) {
    Item(Placed::EndPrize, at, gears, oil);
}

TrackPlan ChallengeGround::Finish() {
    // The finish is 6 into the pad; 26 of flat follow from the cursor.
    plan_.finishX = x_ + kFinishPad * 0.5f;
    Flat(kFinishPad + kRunOut);
    // The end wall keeps a car that overshoots from falling off the world.
    Lay(10.f, [](float u) { return 7.f * Ease(u / 10.f); });
    return std::move(plan_);
}

}  // namespace dw
