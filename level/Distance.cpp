/*
 * Recomputes the distance each frame and writes it with two decimals: 12.5 plus a start at 3 reads
 * "Distance: 15.50 meters".
 */
#include "level/Distance.h"

#include <fmt/format.h>

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace dw {

void Distance::Update() {
    distance = gameObject().position().x + (start ? start->position().x : 0.f);
    if (distanceText) distanceText->SetText(fmt::format("Distance: {:.2f} meters", distance));
}

}  // namespace dw
