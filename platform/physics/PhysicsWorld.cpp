/*
 * Drives one Box2D world and keeps the lists of components that take part in it. A step readies
 * joints and kinematic moves, runs the solver, copies poses out to objects and then tracks
 * kinematic overlaps. Trigger events wait in the dispatcher until DispatchTriggers is called. The
 * lists hold raw, non-owning pointers, kept current by the register and unregister calls until
 * LetGo orphans whatever remains.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/KinematicTriggerTracker.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerDispatcher.h"
#include "platform/physics/WheelJoint2D.h"

namespace dw {

struct PhysicsWorld::Callbacks : b2ContactFilter, b2DestructionListener {
    // The matrix member is declared after callbacks_, so it is not constructed yet at this point;
    // only its address may be taken here.
    explicit Callbacks(const LayerCollisionMatrix& m) : layers(&m) {}

    // Box2D 2.4 filters on 16 category bits; the game has 32 layers, so the matrix
    // decides instead. Box2D has already ruled out same-body and jointed pairs.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        // A fixture without a collider collides with everything. The matrix is symmetric, so the
        // order of the pair does not matter.
        return !ca || !cb || layers->Collide(ca->layer(), cb->layer());
    }
    void SayGoodbye(b2Joint* joint) override {
        // Box2D calls this when destroying a body takes its joints with it. The component must
        // drop its pointer then, as the joint is about to be freed.
        if (auto* j = reinterpret_cast<WheelJoint2D*>(joint->GetUserData().pointer)) j->JointGone();
    }
    void SayGoodbye(b2Fixture* fixture) override { (void)fixture; }

    const LayerCollisionMatrix* layers;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))),
      triggers_(std::make_unique<TriggerDispatcher>()),
      kinematic_(std::make_unique<KinematicTriggerTracker>()),
      callbacks_(std::make_unique<Callbacks>(layers_)) {
    world_->SetContactListener(triggers_.get());
    world_->SetContactFilter(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is left (an object moved to another scene) lets go of its Box2D pointers
    // before they die.
    LetGo();
    // Members die in reverse order of declaration, so callbacks_ goes before world_; the world
    // must not keep a pointer to it.
    world_->SetDestructionListener(nullptr);
}

void PhysicsWorld::LetGo() {
    ++revision_;
    for (Collider2D* c : colliders_) c->Orphan();
    for (Rigidbody2D* b : bodies_) b->Orphan();
    for (WheelJoint2D* j : joints_) j->Orphan();
    // With the lists empty, a component that unregisters later finds nothing to remove: the index
    // check in UnregisterCollider fails and the erase calls match no entry.
    colliders_.clear();
    outlines_.clear();
    bodies_.clear();
    joints_.clear();
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity({gravity.x, gravity.y});
}

b2Body& PhysicsWorld::staticBody() {
    // Made on first need and owned by the world. The default definition leaves it at the origin,
    // unrotated.
    if (!staticBody_) {
        b2BodyDef bd;
        bd.type = b2_staticBody;
        staticBody_ = world_->CreateBody(&bd);
    }
    return *staticBody_;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Step(float dt) {
    // Joints come first so that they already act in this step. Poses and overlaps are read only
    // after the solver has moved the bodies, and the revision rises last, which makes earlier
    // query answers stale.
    BuildPendingJoints();
    BeginKinematicMoves(dt);
    world_->Step(dt, velocityIterations, positionIterations);
    EndKinematicMoves();
    PublishPoses();
    kinematic_->Track(*world_, bodies_, layers_, *triggers_);
    ++revision_;
}

void PhysicsWorld::DispatchTriggers() {
    triggers_->Dispatch();
}

void PhysicsWorld::BuildPendingJoints() {
    // Index and size are read afresh each round, so the loop stays valid even if the list grows
    // during Prepare.
    for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->Prepare();
}

void PhysicsWorld::BeginKinematicMoves(float dt) {
    for (Rigidbody2D* rb : bodies_)
        if (rb->hasPendingMove()) rb->BeginMove(dt);
}

void PhysicsWorld::EndKinematicMoves() {
    for (Rigidbody2D* rb : bodies_)
        if (rb->hasPendingMove()) rb->EndMove();
}

void PhysicsWorld::PublishPoses() {
    // Sorting waits until a registration or hierarchy change clears the flag; removing a body
    // keeps the order. Shallow objects go first, so a parent is in place before its child's world
    // pose is set.
    if (!bodiesSorted_) {
        std::stable_sort(
            bodies_.begin(), bodies_.end(),
            [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth() < b->depth(); });
        bodiesSorted_ = true;
    }
    for (Rigidbody2D* rb : bodies_) {
        const b2Body* body = rb->body();
        if (!body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        rb->CaptureStepPose();
        const Pose2D pose = rb->currentPose();
        // The comparison is exact: a body whose pose did not change leaves its object untouched.
        if (pose != rb->previousPose())
            rb->gameObject().SetWorldPoseSilently(pose.position, pose.rotation);
    }
}

// ---------------------------------------------------------------- registries

void PhysicsWorld::RegisterBody(Rigidbody2D& body) {
    bodies_.push_back(&body);
    bodiesSorted_ = false;
}

void PhysicsWorld::UnregisterBody(Rigidbody2D& body) {
    std::erase(bodies_, &body);
}

void PhysicsWorld::RegisterCollider(Collider2D& collider) {
    collider.registryIndex = static_cast<int>(colliders_.size());
    colliders_.push_back(&collider);
    if (collider.outlined()) outlines_.push_back(&collider);
}

void PhysicsWorld::UnregisterCollider(Collider2D& collider) {
    const int i = collider.registryIndex;
    if (i < 0 || i >= static_cast<int>(colliders_.size()) || colliders_[i] != &collider) return;
    // Removal in constant time: the last collider fills the gap. With four entries, removing index
    // 1 moves entry 3 to slot 1 and sets its index to 1.
    colliders_[i] = colliders_.back();
    colliders_[i]->registryIndex = i;
    colliders_.pop_back();
    // Must follow the index update above, because the removed collider may itself be the last
    // entry.
    collider.registryIndex = -1;
    if (collider.outlined()) std::erase(outlines_, &collider);
}

void PhysicsWorld::RegisterJoint(WheelJoint2D& joint) {
    joints_.push_back(&joint);
}

void PhysicsWorld::UnregisterJoint(WheelJoint2D& joint) {
    std::erase(joints_, &joint);
}

void PhysicsWorld::MarkJointsDirty(const Rigidbody2D& body) {
    for (WheelJoint2D* j : joints_)
        if (j->Involves(body)) j->MarkDirty();
}

void PhysicsWorld::ForgetCollider(const Collider2D& collider) {
    kinematic_->Forget(collider, *triggers_);
}

bool PhysicsWorld::TrackedOverlap(const Collider2D& a, const Collider2D& b) const {
    return kinematic_->Overlapping(a, b);
}

bool PhysicsWorld::TrackedOverlapOf(const Collider2D& collider) const {
    return kinematic_->OverlappingAny(collider);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (layers_.Get(a, b) == collide) return;
    layers_.Set(a, b, collide);
    // Only colliders on one of the two layers have a changed mask, so the others are left alone.
    for (Collider2D* c : colliders_)
        if (c->layer() == a || c->layer() == b) c->RefreshFilter();
}

}  // namespace dw
