#pragma once
// Plane geometry for polygon colliders: outline clean-up and the split of a simple
// polygon into convex pieces small enough for Box2D.

#include <span>
#include <vector>

#include "platform/core/Vec.h"

namespace dw::polygon {

/// Signed area: positive for a counter-clockwise outline.
float SignedArea(std::span<const Vec2> outline);

/// The outline without points closer than `minDistance` to the point kept before them
/// (the last point is also compared with the first).
std::vector<Vec2> Weld(std::span<const Vec2> outline, float minDistance);

/// The outline without points that lie on the line through their neighbours.
std::vector<Vec2> DropCollinear(std::span<const Vec2> outline);

/// Splits a simple polygon (either winding) into counter-clockwise convex pieces of at
/// most `maxVertices` points: ear clipping into triangles, then neighbours merged while
/// they stay convex. A self-intersecting outline gives the pieces found before the
/// clipping got stuck.
std::vector<std::vector<Vec2>> DecomposeConvex(std::span<const Vec2> outline, int maxVertices);

/// Even-odd test of `point` against the outline.
bool Contains(std::span<const Vec2> outline, Vec2 point);

}  // namespace dw::polygon
