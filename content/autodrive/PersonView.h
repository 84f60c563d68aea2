#pragma once
// What the keyboard person knows of the run at one moment, and what it can do about it.
// The view holds only the car's pose, velocity and wheel contact and the ground under and
// ahead of the car, no further than the person can see; the keys are on or off.

#include <array>
#include <optional>

#include "platform/core/Vec.h"

namespace dw {

struct PersonView {
    /// The ground is looked at every kGroundStep metres from kSightBehind behind the car
    /// to kSightAhead ahead of it, measured along the ground's length (x).
    static constexpr float kSightAhead = 15.f;
    static constexpr float kSightBehind = 3.f;
    static constexpr float kGroundStep = 0.5f;
    static constexpr int kGroundSamples =
        static_cast<int>((kSightAhead + kSightBehind) / kGroundStep) + 1;

    /// Game time of the moment seen, seconds.
    double time = 0.0;
    Vec2 position{};
    /// Degrees, −180..180, counter-clockwise (nose up when the car faces +x).
    float angle = 0.f;
    Vec2 velocity{};
    /// Degrees per second, counter-clockwise.
    float spin = 0.f;
    /// The car's ground ray touches the terrain.
    bool onGround = false;
    bool backWheelDown = false;
    bool frontWheelDown = false;
    /// Ground height at `GroundX(i)`; none where there is no ground (a gap).
    std::array<std::optional<float>, kGroundSamples> ground{};

    float GroundX(int i) const { return position.x - kSightBehind + kGroundStep * i; }
    /// The ground at `x`, from the nearest sample; none outside the sight.
    std::optional<float> GroundAt(float x) const;
};

struct PersonKeys {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool space = false;
    bool boost = false;

    bool operator==(const PersonKeys&) const = default;
};

}  // namespace dw
