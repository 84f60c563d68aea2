#pragma once
// The parts both prize wheels share: the disc with one label per sector, the hub and the
// pointer above the top of the disc.

#include <string>
#include <vector>

#include "platform/core/Vec.h"

namespace dw {

class SceneObject;

/// A wheel of `picture` filling a `diameter` square centred in `area`, with one child
/// "Sector<i>" per label (`labelWidth` wide, wrapping), centred at `labelRadius` from the middle, i
/// × 360 / N degrees counter-clockwise from the top and turned to read outwards. Returns the disc
/// object (the one to rotate); the hub and the pointer are drawn over it, not turning.
SceneObject& MakeWheel(SceneObject& area, const std::string& picture, float diameter,
                       const std::vector<std::string>& labels, float labelRadius, float labelSize,
                       float labelWidth = 150.f);

}  // namespace dw
