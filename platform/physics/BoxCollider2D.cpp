/*
 * Turns a size and an angle into one four-cornered polygon fixture; changing either value remakes
 * the fixture through the base class.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/FixtureBuilder.h"

namespace dw {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    Rebuild();
}

void BoxCollider2D::SetAngle(float degrees) {
    angle_ = degrees;
    Rebuild();
}

void BoxCollider2D::AddShapes(const ShapeFrame& frame, bool solidStatic, FixtureBuilder& out) {
    (void)solidStatic;
    const Vec2 h = size_ * 0.5f;
    // Counter-clockwise from the lower left. The box's own angle turns them before the offset is
    // added, so it spins about its centre: size (2, 1) at 90° takes corner (1, −0.5) to (0.5, 1).
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = frame.Apply(offset() + Rotate(corners[i], angle_));
        points[i].Set(p.x, p.y);
    }
    if (!ValidConvexPolygon(points, 4)) {
        Log::Error("BoxCollider2D on '" + gameObject().Path() + "' is too small to collide");
        return;
    }
    b2PolygonShape shape;
    shape.Set(points, 4);
    out.Add(shape);
}

}  // namespace dw
