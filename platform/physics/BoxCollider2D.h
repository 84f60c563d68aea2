#pragma once
// A rectangle collider: size and angle in the object's local frame, centred on offset.

#include "platform/physics/Collider2D.h"

namespace dw {

class BoxCollider2D : public Collider2D {
  public:
    explicit BoxCollider2D(Vec2 size = {1.f, 1.f}, Collider2DDef def = {}, float angle = 0.f)
        : Collider2D(def), size_(size), angle_(angle) {}

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    /// Degrees, counter-clockwise, about the box's centre.
    float angle() const { return angle_; }
    void SetAngle(float degrees);

  protected:
    void AddShapes(const ShapeFrame& frame, bool solidStatic, FixtureBuilder& out) override;

  private:
    Vec2 size_;
    float angle_;
};

}  // namespace dw
