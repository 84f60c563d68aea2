// The world's queries: ray casts and overlap tests against a layer mask.

#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/PhysicsWorld.h"

namespace dw {
namespace {

// Rays longer than this are clipped: Box2D's tree works in floats.
constexpr float kLongestRay = 1e5f;

bool Eligible(const b2Fixture* f, const Collider2D* c, LayerMask mask, bool hitTriggers) {
    return c && (hitTriggers || !f->IsSensor()) && mask.Contains(c->layer());
}

// Walks the broad phase as b2World::RayCast does, but leaves out what the caller does
// not want before testing its shape (Box2D has no mask; the car's own wheels and body lie
// on every ground ray), and clips the ray at every hit kept, so the last is the nearest.
struct NearestRay {
    const b2BroadPhase* broadPhase;
    LayerMask mask;
    bool hitTriggers;
    std::optional<RaycastHit2D> hit;

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        Collider2D* c = ColliderOf(f);
        if (!Eligible(f, c, mask, hitTriggers)) return input.maxFraction;
        b2RayCastOutput out;
        if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
        const float fraction = out.fraction;
        const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        hit = RaycastHit2D{c,   c->attachedRigidbody(), {point.x, point.y}, {out.normal.x, out.normal.y},
                           0.f, fraction};
        return fraction;
    }
};

// The same walk, ended at the first hit kept: whether the ray hits anything, not where.
struct AnyRay {
    const b2BroadPhase* broadPhase;
    LayerMask mask;
    bool hitTriggers;
    bool hit = false;

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!Eligible(f, ColliderOf(f), mask, hitTriggers)) return input.maxFraction;
        b2RayCastOutput out;
        if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
        hit = true;
        return 0.f;  // ends the walk
    }
};

// Broad-phase query that knows each proxy's chain child.
template <class Test>
struct ProxyQuery {
    const b2BroadPhase* broadPhase;
    Test test;
    Collider2D* found = nullptr;

    bool QueryCallback(int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        if (test(proxy->fixture, proxy->childIndex)) {
            found = ColliderOf(proxy->fixture);
            return false;
        }
        return true;
    }
};

template <class Test>
Collider2D* Query(const b2World& world, const b2AABB& box, Test test) {
    const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
    ProxyQuery<Test> q{&bp, test};
    bp.Query(&q, box);
    return q.found;
}

}  // namespace

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                  LayerMask mask, bool hitTriggers) const {
    const float len = direction.Length();
    if (!(len > 0.f) || !(distance > 0.f)) return std::nullopt;
    const float reach = std::min(distance, kLongestRay);
    const Vec2 end = origin + direction / len * reach;
    NearestRay cb{&world_->GetContactManager().m_broadPhase, mask, hitTriggers, std::nullopt};
    b2RayCastInput input;
    input.p1 = {origin.x, origin.y};
    input.p2 = {end.x, end.y};
    input.maxFraction = 1.0f;
    cb.broadPhase->RayCast(&cb, input);
    if (cb.hit) cb.hit->distance = cb.hit->fraction * reach;
    return cb.hit;
}

bool PhysicsWorld::RaycastHitsAny(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                  bool hitTriggers) const {
    const float len = direction.Length();
    if (!(len > 0.f) || !(distance > 0.f)) return false;
    const Vec2 end = origin + direction / len * std::min(distance, kLongestRay);
    AnyRay cb{&world_->GetContactManager().m_broadPhase, mask, hitTriggers};
    b2RayCastInput input;
    input.p1 = {origin.x, origin.y};
    input.p2 = {end.x, end.y};
    input.maxFraction = 1.0f;
    cb.broadPhase->RayCast(&cb, input);
    return cb.hit;
}

Collider2D* PhysicsWorld::InsideOutline(Vec2 point, LayerMask mask) const {
    // Chain proxies cover the edges only: the inside of a terrain is no proxy's.
    for (Collider2D* c : outlines_)
        if (mask.Contains(c->layer()) && c->OverlapPoint(point)) return c;
    return nullptr;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask, bool hitTriggers) const {
    const b2Vec2 p(point.x, point.y);
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    Collider2D* found = Query(*world_, box, [&](const b2Fixture* f, int child) {
        (void)child;
        return f->GetType() != b2Shape::e_chain && Eligible(f, ColliderOf(f), mask, hitTriggers) &&
               f->TestPoint(p);
    });
    return found ? found : InsideOutline(point, mask);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 centre, float radius, LayerMask mask,
                                        bool hitTriggers) const {
    if (!(radius > 0.f)) return OverlapPoint(centre, mask, hitTriggers);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at;
    at.Set({centre.x, centre.y}, 0.f);
    b2AABB box;
    circle.ComputeAABB(&box, at, 0);
    Collider2D* found = Query(*world_, box, [&](const b2Fixture* f, int child) {
        return Eligible(f, ColliderOf(f), mask, hitTriggers) &&
               b2TestOverlap(&circle, 0, f->GetShape(), child, at, f->GetBody()->GetTransform());
    });
    return found ? found : InsideOutline(centre, mask);
}

}  // namespace dw
