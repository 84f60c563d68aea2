#pragma once
// How the keyboard person sees the run: the car's body, its ground ray and wheels, and
// the ground along its sight, each sample found by a straight look down from above the
// car. Nothing else of the scene reaches the person.

#include <functional>
#include <optional>

#include "content/autodrive/PersonView.h"

namespace dw {

class SceneObject;

/// The ground's height at `x`, looking down from well above `aboveY`; none over a gap.
using GroundProbe = std::function<std::optional<float>(float x, float aboveY)>;

/// Fills `view.ground`, asking `probe` only at the view's own sample points (the car's
/// position must be set).
void LookAtGround(PersonView& view, const GroundProbe& probe);

/// What the person sees of `car` at `time`; none when it is not a driving car.
std::optional<PersonView> LookAtCar(SceneObject& car, double time);

}  // namespace dw
