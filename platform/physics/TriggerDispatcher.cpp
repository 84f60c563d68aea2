/*
 * Counts overlapping fixture pairs for each receiver and collider, and turns the first pair into a
 * queued enter. Box2D's contact callbacks and the direct Begin and End calls both feed Count,
 * which changes the counts during the step. Dispatch runs afterwards and calls the receivers'
 * behaviours. The queue holds Refs, so an object destroyed in between is skipped.
 */
#include "platform/physics/TriggerDispatcher.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/Rigidbody2D.h"

namespace dw {
namespace {

// Still worth a call: alive, live (enabled, active, with fixtures) and not on an object
// that an earlier callback marked for destruction.
bool Usable(const Collider2D* c) {
    return c && c->live() && !c->gameObject().destroyPending();
}

}  // namespace

void TriggerDispatcher::BeginContact(b2Contact* contact) {
    const b2Fixture* a = contact->GetFixtureA();
    const b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return;
    // Begin expects the trigger first; when both fixtures are sensors, A takes that place.
    if (a->IsSensor())
        Begin(*ca, *cb);
    else
        Begin(*cb, *ca);
}

void TriggerDispatcher::EndContact(b2Contact* contact) {
    const b2Fixture* a = contact->GetFixtureA();
    const b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    // No sorting needed here: End counts both directions with the same delta.
    if (ca && cb) End(*ca, *cb);
}

void TriggerDispatcher::Begin(Collider2D& trigger, Collider2D& other) {
    Count(trigger, other, +1);
    Count(other, trigger, +1);
}

void TriggerDispatcher::End(Collider2D& trigger, Collider2D& other) {
    Count(trigger, other, -1);
    Count(other, trigger, -1);
}

void TriggerDispatcher::Count(Collider2D& side, Collider2D& other, int delta) {
    SceneObject& own = side.gameObject();
    Count(own, other, delta);
    // A child fixture's contacts are also heard on its body's object (the car's root).
    if (Rigidbody2D* rb = side.attachedRigidbody(); rb && &rb->gameObject() != &own)
        Count(rb->gameObject(), other, delta);
}

// Three fixture pairs between a receiver and one collider raise the count 0, 1, 2, 3 and queue a
// single enter at the first. The entry goes when the count is back at 0, so the next overlap is a
// new enter.
void TriggerDispatcher::Count(SceneObject& receiver, Collider2D& other, int delta) {
    auto it = std::find_if(overlaps_.begin(), overlaps_.end(), [&](const Overlap& o) {
        return o.receiver == &receiver && o.other == &other;
    });
    if (it == overlaps_.end()) {
        // An end without a known begin is ignored; the count never starts below zero.
        if (delta <= 0) return;
        overlaps_.push_back({&receiver, &other, 0});
        it = overlaps_.end() - 1;
    }
    // Must be read before the count changes and before erase makes the iterator invalid.
    const bool entering = it->fixturePairs == 0 && delta > 0;
    it->fixturePairs += delta;
    if (it->fixturePairs <= 0) overlaps_.erase(it);
    if (entering) queue_.push_back({Ref<SceneObject>(receiver), Ref<Collider2D>(other)});
}

// Leaving does not withdraw a queued enter: a collider that came and went within one step is still
// reported.
void TriggerDispatcher::Dispatch() {
    if (queue_.empty()) return;
    // Enters caused by the callbacks go to queue_ and wait for the next dispatch, so sending_ does
    // not change under the loop.
    sending_.swap(queue_);
    queue_.clear();
    for (size_t i = 0; i < sending_.size(); ++i) {
        SceneObject* receiver = sending_[i].receiver.get();
        Collider2D* other = sending_[i].other.get();
        if (!receiver || !Usable(other)) continue;
        // Entered, left and entered again within one step: one call.
        bool repeat = false;
        for (size_t j = 0; j < i && !repeat; ++j)
            repeat = sending_[j].receiver == receiver && sending_[j].other == other;
        if (!repeat) SendTo(*receiver, *other);
    }
    sending_.clear();
}

void TriggerDispatcher::SendTo(SceneObject& receiver, Collider2D& other) {
    const Ref<Collider2D> otherRef(other);
    // By index: a callback may add components to the receiver.
    for (size_t i = 0; i < receiver.components().size(); ++i) {
        // Checked again before each component, since the previous callback may have destroyed or
        // disabled either side. The Ref comes first because `other` may no longer exist.
        if (!otherRef || !Usable(&other) || receiver.destroyPending()) return;
        auto* b = dynamic_cast<Behaviour*>(receiver.components()[i].get());
        if (b && b->awoken() && b->isActiveAndEnabled()) b->OnTriggerEnter2D(other);
    }
}

}  // namespace dw
