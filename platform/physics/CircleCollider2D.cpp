/*
 * Makes one circle fixture from a radius, an offset and the object's scale; a new radius remakes
 * it through the base class.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/FixtureBuilder.h"

namespace dw {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::AddShapes(const ShapeFrame& frame, bool solidStatic, FixtureBuilder& out) {
    (void)solidStatic;
    // Absolute values let a mirrored object keep a positive radius: 0.5 under scale (2, −3) gives
    // 1.5.
    const float r = radius_ * std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    // Written as a negation so that a NaN radius is refused too.
    if (!(r > b2_linearSlop)) {
        Log::Error("CircleCollider2D on '" + gameObject().Path() + "' is too small to collide");
        return;
    }
    const Vec2 c = frame.Apply(offset());
    b2CircleShape shape;
    shape.m_p.Set(c.x, c.y);
    shape.m_radius = r;
    out.Add(shape);
}

}  // namespace dw
