#pragma once
// Internal to the physics room: follows trigger overlaps as Box2D (or the kinematic
// tracker) reports them during a step, and sends OnTriggerEnter2D after the step (the
// world is locked inside Box2D's callbacks).
//
// Receivers of a contact between colliders A and B: A's object and the object of A's
// body hear B; B's object and the object of B's body hear A. A receiver hears a collider
// enter when the first of its fixtures starts to overlap it: a car of three fixtures
// enters a coin once, and again only after all three have left it.

#include <box2d/box2d.h>

#include <vector>

#include "platform/core/Object.h"

namespace dw {

class Collider2D;
class SceneObject;

class TriggerDispatcher : public b2ContactListener {
  public:
    /// Box2D callbacks: only contacts with a sensor count.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    /// Overlaps found outside Box2D (kinematic against static); `trigger` first.
    void Begin(Collider2D& trigger, Collider2D& other);
    void End(Collider2D& trigger, Collider2D& other);
    /// Sends the enters queued since the last dispatch, then empties the queue. Called
    /// after the step; callbacks may destroy or switch off objects and colliders.
    void Dispatch();

  private:
    struct Overlap {
        const SceneObject* receiver;
        const Collider2D* other;
        int fixturePairs;
    };
    struct Enter {
        Ref<SceneObject> receiver;
        Ref<Collider2D> other;
    };
    void Count(Collider2D& side, Collider2D& other, int delta);
    void Count(SceneObject& receiver, Collider2D& other, int delta);
    void SendTo(SceneObject& receiver, Collider2D& other);

    std::vector<Overlap> overlaps_;
    std::vector<Enter> queue_;
    std::vector<Enter> sending_;
};

}  // namespace dw
