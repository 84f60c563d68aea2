#pragma once
// A circle collider centred on offset. A non-uniform scale uses its larger axis.

#include "platform/physics/Collider2D.h"

namespace dw {

class CircleCollider2D : public Collider2D {
  public:
    explicit CircleCollider2D(float radius = 0.5f, Collider2DDef def = {})
        : Collider2D(def), radius_(radius) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void AddShapes(const ShapeFrame& frame, bool solidStatic, FixtureBuilder& out) override;

  private:
    float radius_;
};

}  // namespace dw
