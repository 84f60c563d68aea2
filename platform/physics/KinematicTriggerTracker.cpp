/*
 * Finds trigger overlaps of kinematic bodies with static or other kinematic ones, and reports the
 * changes from one step to the next. Track collects the current pairs through the broad phase,
 * compares them with the previous set and sends a begin or an end for each difference. The queries
 * read the set left by the last Track, less what Forget removed. That set must stay sorted, since
 * the lookups are binary searches.
 */
#include "platform/physics/KinematicTriggerTracker.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerDispatcher.h"

namespace dw {
namespace {

// Gathers the overlaps of one fixture child through the broad phase, which (unlike
// b2World::QueryAABB) tells which child of a chain each proxy is.
struct ProxyQuery {
    const b2BroadPhase* broadPhase;
    const b2Fixture* fixture;
    int child;
    const LayerCollisionMatrix* layers;
    std::vector<std::pair<const Collider2D*, const Collider2D*>>* found;

    // Returning true asks the broad phase for the next proxy, so rejected candidates don't stop
    // the search.
    bool QueryCallback(int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        const b2Fixture* other = proxy->fixture;
        const b2Body* otherBody = other->GetBody();
        // Dynamic bodies get real contacts from Box2D.
        if (otherBody == fixture->GetBody() || otherBody->GetType() == b2_dynamicBody) return true;
        // At least one side must be a trigger.
        if (!fixture->IsSensor() && !other->IsSensor()) return true;
        const Collider2D* a = ColliderOf(fixture);
        const Collider2D* b = ColliderOf(other);
        if (!a || !b || a == b || !layers->Collide(a->layer(), b->layer())) return true;
        // The broad phase compares enlarged boxes, so the exact shapes are tested before a pair
        // counts.
        if (!b2TestOverlap(fixture->GetShape(), child, other->GetShape(), proxy->childIndex,
                           fixture->GetBody()->GetTransform(), otherBody->GetTransform()))
            return true;
        // One fixed order by address makes A with B and B with A the same pair.
        found->push_back(a < b ? std::pair{a, b} : std::pair{b, a});
        return true;
    }
};

}  // namespace

void KinematicTriggerTracker::Track(b2World& world, const std::vector<Rigidbody2D*>& bodies,
                                    const LayerCollisionMatrix& layers, TriggerDispatcher& out) {
    // After the swap below this still holds an older step's pairs.
    found_.clear();
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    for (const Rigidbody2D* rb : bodies) {
        const b2Body* body = rb->body();
        if (!body || !body->IsEnabled() || body->GetType() != b2_kinematicBody) continue;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                ProxyQuery q{&broadPhase, f, child, &layers, &found_};
                broadPhase.Query(&q, f->GetAABB(child));
            }
        }
    }
    if (found_.empty() && pairs_.empty()) return;
    std::sort(found_.begin(), found_.end());
    // Duplicates are normal: two kinematic bodies find each other from both sides, and one
    // collider may meet another through several fixtures or chain children.
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    // If the last step had AB and AC and this one has AC and AD, AB ends here, AD begins in the
    // next loop and AC stays silent. Ends go out before begins.
    for (const Pair& p : pairs_)
        if (!std::binary_search(found_.begin(), found_.end(), p)) Report(p, -1, out);
    for (const Pair& p : found_)
        if (!std::binary_search(pairs_.begin(), pairs_.end(), p)) Report(p, +1, out);
    pairs_.swap(found_);
}

void KinematicTriggerTracker::Report(const Pair& p, int change, TriggerDispatcher& out) {
    auto* a = const_cast<Collider2D*>(p.first);
    auto* b = const_cast<Collider2D*>(p.second);
    // Puts a trigger first when just the second is one; with two triggers the address order
    // stands.
    if (!a->isTrigger()) std::swap(a, b);
    if (change > 0)
        out.Begin(*a, *b);
    else
        out.End(*a, *b);
}

bool KinematicTriggerTracker::Overlapping(const Collider2D& a, const Collider2D& b) const {
    if (pairs_.empty()) return false;
    // Must build the pair in the same address order as the query, or the search would miss it.
    const Pair p = &a < &b ? Pair{&a, &b} : Pair{&b, &a};
    return std::binary_search(pairs_.begin(), pairs_.end(), p);
}

bool KinematicTriggerTracker::OverlappingAny(const Collider2D& c) const {
    for (const Pair& p : pairs_)
        if (p.first == &c || p.second == &c) return true;
    return false;
}

void KinematicTriggerTracker::Forget(const Collider2D& collider, TriggerDispatcher& out) {
    if (pairs_.empty()) return;
    // Removal keeps the order of the remaining pairs, so the set stays searchable. With the pair
    // gone, the next Track reports a begin if the collider is rebuilt and still overlaps.
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.first != &collider && p.second != &collider) return false;
        Report(p, -1, out);
        return true;
    });
}

}  // namespace dw
