#include "content/autodrive/KeyboardPerson.h"

#include <algorithm>
#include <cmath>

#include "content/autodrive/WrapDegrees.h"

namespace dw {
namespace {

constexpr float kRadToDegrees = 57.2957795f;

bool Airborne(const PersonView& v) {
    return !v.onGround && !v.backWheelDown && !v.frontWheelDown;
}

}  // namespace

void KeyboardPerson::Restart() {
    startedAt_ = -1.0;
    bestX_ = -1e9f;
    reverseUntil_ = coastUntil_ = -1.0;
    jumpAfter_ = 0.0;
    jumped_ = false;
    last_.reset();
}

std::optional<float> KeyboardPerson::SlopeAt(const PersonView& seen, float x) const {
    const auto a = seen.GroundAt(x - 1.f), b = seen.GroundAt(x + 1.f);
    if (!a || !b) return std::nullopt;
    return std::atan2(*b - *a, 2.f) * kRadToDegrees;
}

// Follows the car's flight through what can be seen of the ground.
std::optional<float> KeyboardPerson::LandingSlope(const PersonView& seen) const {
    Vec2 p = seen.position, u = seen.velocity;
    constexpr float kStep = 0.05f;
    for (int i = 0; i < 60; ++i) {
        p += u * kStep;
        u.y -= gravity_ * kStep;
        const auto under = seen.GroundAt(p.x);
        if (!seen.GroundAt(p.x + 1.f)) return std::nullopt;
        if (under && p.y <= *under + 0.45f) return SlopeAt(seen, p.x);
    }
    return std::nullopt;
}

PersonKeys KeyboardPerson::Decide(const PersonView& seen) {
    const double t = seen.time;
    if (startedAt_ < 0.0) {
        startedAt_ = progressAt_ = t;
        jumpAfter_ = t;
    }
    const bool air = Airborne(seen);
    if (last_ && air && Airborne(*last_) && t > last_->time) {
        const float g = -(seen.velocity.y - last_->velocity.y) / static_cast<float>(t - last_->time);
        if (g > 1.f && g < 30.f) gravity_ = 0.5f * (gravity_ + g);
    }
    last_ = seen;

    // Where the car will be by the time the keys act.
    constexpr float kLead = 0.2f;
    const float angle = WrapDegrees(seen.angle + std::clamp(seen.spin * kLead, -45.f, 45.f));
    const float x = seen.position.x + seen.velocity.x * kLead;
    const float slope = SlopeAt(seen, x).value_or(SlopeAt(seen, seen.position.x).value_or(0.f));
    const float target = air ? LandingSlope(seen).value_or(slope) : slope;
    const float error = WrapDegrees(target - angle);

    PersonKeys keys;
    const float band = air ? 8.f : 14.f;
    keys.left = error > band;
    keys.right = error < -band;

    // Progress: a car that goes nowhere backs off and tries again with a jump.
    if (seen.position.x > bestX_ + 0.5f) {
        bestX_ = seen.position.x;
        progressAt_ = t;
    }
    if (t - progressAt_ > 2.5) {
        reverseUntil_ = t + 0.6;
        progressAt_ = t;
    }
    keys.up = true;
    if (t < reverseUntil_) {
        keys.up = false;
        keys.down = true;
    } else if (!air && error < -25.f) {
        // Nose too high: off the gas before the wheelie turns into a flip.
        coastUntil_ = t + 0.3;
    }
    if (t < coastUntil_) keys.up = false;

    // A ledge ahead, or a car that cannot drive out of where it is, gets a jump.
    const auto here = seen.GroundAt(seen.position.x), ledge = seen.GroundAt(seen.position.x + 1.5f);
    const bool wall = here && ledge && *ledge - *here > 0.6f;
    const bool stuck = t - progressAt_ > (std::abs(seen.angle) > 60.f ? 1.0 : 1.5);
    keys.space = false;
    if (!jumped_ && t >= jumpAfter_ && ((!air && wall) || stuck)) {
        keys.space = true;
        jumpAfter_ = t + 1.2;
    }
    jumped_ = keys.space;

    keys.boost = !air && keys.up && slope > 10.f && seen.velocity.x < 3.f;
    return keys;
}

}  // namespace dw
