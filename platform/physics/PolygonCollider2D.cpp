/*
 * Turns a list of corners into Box2D shapes: one closed chain for solid static colliders, convex
 * pieces otherwise. The chain is welded after mapping to body coordinates, where Box2D's tolerance
 * applies, while the pieces are split in local coordinates and mapped on each build. That split is
 * cached until the points change. The chain's outline is kept as well, since a chain has edges but
 * no inside to test.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/PolygonDecomposition.h"

namespace dw {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    // Cleared before Rebuild, so shapes are not made from the split of the old points.
    piecesValid_ = false;
    Rebuild();
}

void PolygonCollider2D::AddShapes(const ShapeFrame& frame, bool solidStatic, FixtureBuilder& out) {
    // Cleared before any return, so a failed build or a change to pieces leaves no old outline for
    // ContainsBodyPoint.
    chainOutline_.clear();
    if (points_.size() < 3) {
        Log::Error("PolygonCollider2D on '" + gameObject().Path() + "' needs at least 3 points");
        return;
    }
    if (solidStatic)
        AddChain(frame, out);
    else
        AddPieces(frame, out);
}

void PolygonCollider2D::AddChain(const ShapeFrame& frame, FixtureBuilder& out) {
    std::vector<Vec2> mapped;
    mapped.reserve(points_.size());
    for (Vec2 p : points_) mapped.push_back(frame.Apply(p + offset()));
    // Box2D refuses chain corners closer than its linear slop.
    std::vector<Vec2> outline = polygon::Weld(mapped, 2.f * b2_linearSlop);
    if (outline.size() < 3 || std::abs(polygon::SignedArea(outline)) < 1e-6f) {
        Log::Error("PolygonCollider2D on '" + gameObject().Path() + "' has no area");
        return;
    }
    // Chain edges collide on their right-hand side only: counter-clockwise corners put
    // that side outside, so the outline is solid to whatever comes from outside.
    if (polygon::SignedArea(outline) < 0.f) std::reverse(outline.begin(), outline.end());
    std::vector<b2Vec2> vertices;
    vertices.reserve(outline.size());
    for (Vec2 p : outline) vertices.emplace_back(p.x, p.y);
    b2ChainShape chain;
    // CreateLoop copies the corners and joins the last to the first itself, so the first is not
    // repeated.
    chain.CreateLoop(vertices.data(), static_cast<int32>(vertices.size()));
    out.Add(chain);
    out.MarkOutline();
    chainOutline_ = std::move(outline);
}

void PolygonCollider2D::AddPieces(const ShapeFrame& frame, FixtureBuilder& out) {
    if (!piecesValid_) {
        pieces_ = polygon::DecomposeConvex(polygon::Weld(points_, 1e-6f), b2_maxPolygonVertices);
        piecesValid_ = true;
    }
    int dropped = 0;
    for (const auto& piece : pieces_) {
        // Large enough for any piece, as the split was capped at the same constant.
        b2Vec2 vertices[b2_maxPolygonVertices];
        const int n = static_cast<int>(piece.size());
        for (int i = 0; i < n; ++i) {
            const Vec2 p = frame.Apply(piece[i] + offset());
            vertices[i].Set(p.x, p.y);
        }
        if (!ValidConvexPolygon(vertices, n)) {
            ++dropped;  // slivers thinner than Box2D's tolerance add nothing
            continue;
        }
        b2PolygonShape shape;
        shape.Set(vertices, n);
        out.Add(shape);
    }
    // Reported only when no piece is usable; losing one of two is silent.
    if (pieces_.empty() || dropped == static_cast<int>(pieces_.size()))
        Log::Error("PolygonCollider2D on '" + gameObject().Path() + "' is not a simple polygon");
}

bool PolygonCollider2D::ContainsBodyPoint(Vec2 bodyPoint) const {
    return !chainOutline_.empty() && polygon::Contains(chainOutline_, bodyPoint);
}

}  // namespace dw
