#pragma once
// A collider of any simple outline in the object's local frame (either winding), such as
// a terrain profile closed underneath. Solid static outlines become one Box2D chain loop,
// solid from outside; triggers and moving bodies get convex pieces of at most 8 corners.

#include <vector>

#include "platform/physics/Collider2D.h"

namespace dw {

class PolygonCollider2D : public Collider2D {
  public:
    explicit PolygonCollider2D(std::vector<Vec2> points = {}, Collider2DDef def = {})
        : Collider2D(def), points_(std::move(points)) {}

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

  protected:
    void AddShapes(const ShapeFrame& frame, bool solidStatic, FixtureBuilder& out) override;
    bool ContainsBodyPoint(Vec2 bodyPoint) const override;

  private:
    void AddChain(const ShapeFrame& frame, FixtureBuilder& out);
    void AddPieces(const ShapeFrame& frame, FixtureBuilder& out);

    std::vector<Vec2> points_;
    // Convex split of points_, kept while the points stay: rescaling only maps it again.
    std::vector<std::vector<Vec2>> pieces_;
    bool piecesValid_ = false;
    std::vector<Vec2> chainOutline_;  // body coordinates, when built as a chain
};

}  // namespace dw
