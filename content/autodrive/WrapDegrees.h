#pragma once
// The drivers steer by the car's attitude, which Box2D lets wind up past a full turn: they
// compare angles folded into one turn around level.

#include <cmath>

namespace dw {

/// `degrees` folded into [-180, 180).
inline float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.f, 360.f);
    if (degrees < 0.f) degrees += 360.f;
    return degrees - 180.f;
}

}  // namespace dw
