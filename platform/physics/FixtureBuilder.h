#pragma once
// Internal to the physics room: collects the fixtures a collider makes on its body.

#include <box2d/box2d.h>

#include <vector>

namespace dw {

class Collider2D;

/// The collider that made a fixture (nullptr for fixtures made outside the engine).
inline Collider2D* ColliderOf(const b2Fixture* fixture) {
    // b2Fixture::GetUserData has no const overload in 2.4.1.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

class FixtureBuilder {
  public:
    /// `base` carries the material, sensor flag, filter and user data of every fixture.
    FixtureBuilder(b2Body& body, const b2FixtureDef& base) : body_(&body), base_(base) {}

    void Add(const b2Shape& shape) {
        b2FixtureDef def = base_;
        def.shape = &shape;
        fixtures_.push_back(body_->CreateFixture(&def));
    }
    std::vector<b2Fixture*> Take() { return std::move(fixtures_); }
    /// The shapes are only the outline of a solid (chains): point queries ask the
    /// collider whether the inside holds the point.
    void MarkOutline() { outline_ = true; }
    bool outline() const { return outline_; }

  private:
    b2Body* body_;
    b2FixtureDef base_;
    std::vector<b2Fixture*> fixtures_;
    bool outline_ = false;
};

/// Whether Box2D accepts these points as a convex polygon: 3 to 8 points that keep a
/// non-degenerate hull once points closer than its weld distance are merged.
bool ValidConvexPolygon(const b2Vec2* points, int count);

}  // namespace dw
