/*
 * Ties a scene object to a Box2D body: makes the body on demand at the object's pose, forwards
 * settings and forces to it, and keeps the two poses that rendering blends between. Settings are
 * stored in def_ and also passed to the body if there is one, so they can be changed before it
 * exists. Object moves reach the body through SyncBodyToObject, and step results are recorded by
 * CaptureStepPose. A requested move needs BeginMove before the step and EndMove after it. The
 * public interface speaks degrees, Box2D radians.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace dw {
namespace {

b2BodyType ToBox2D(BodyType2D type) {
    switch (type) {
        case BodyType2D::Dynamic:
            return b2_dynamicBody;
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enum, which then counts as dynamic.
    return b2_dynamicBody;
}

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace

Rigidbody2D::Rigidbody2D(Rigidbody2DDef def) : def_(def) {}

// Does nothing more when OnComponentDestroyed has already released the body.
Rigidbody2D::~Rigidbody2D() {
    ReleaseBody();
}

Pose2D Rigidbody2D::ObjectPose() const {
    const SceneObject& o = gameObject();
    return {o.position().xy(), o.rotation()};
}

// Counts the ancestors: a root gives 0, a child of its child 2.
int Rigidbody2D::ComputeDepth() const {
    int d = 0;
    for (const SceneObject* p = gameObject().parent(); p; p = p->parent()) ++d;
    return d;
}

bool Rigidbody2D::simulated() const {
    return body_ && body_->IsEnabled();
}

// Safe to call repeatedly: an enabled body is returned as it is, a disabled one is moved to the
// object and switched on, and only a missing one is created.
b2Body* Rigidbody2D::EnsureBody() {
    if (body_) {
        // The pose is copied before enabling, so the fixtures enter the broad-phase where the
        // object is now and not where the body was switched off.
        if (!body_->IsEnabled()) {
            SyncBodyToObject();  // tells the world of the change
            body_->SetEnabled(true);
        }
        return body_;
    }
    world_ = &scene().physics();
    const Pose2D pose = ObjectPose();
    b2BodyDef bd;
    bd.type = ToBox2D(def_.type);
    bd.position = ToB2(pose.position);
    bd.angle = pose.rotation * kDegToRad;
    bd.linearVelocity = ToB2(def_.velocity);
    bd.angularVelocity = def_.angularVelocity * kDegToRad;
    bd.linearDamping = def_.linearDamping;
    bd.angularDamping = def_.angularDamping;
    bd.gravityScale = def_.gravityScale;
    bd.fixedRotation = def_.fixedRotation;
    bd.bullet = def_.bullet;
    // Lets code that holds only the b2Body find its component again.
    bd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->world().CreateBody(&bd);
    // Equal poses keep the first drawn frames from sliding in from a default pose.
    previous_ = current_ = pose;
    depth_ = ComputeDepth();
    world_->RegisterBody(*this);
    // Applies a mass or centre of mass that was set before the body existed.
    RefreshMass();
    return body_;
}

void Rigidbody2D::OnActivated() {
    if (active_) return;
    active_ = true;
    EnsureBody();
    // Colliders below that went live before this body existed sit on the static body
    // (or an ancestor's); move them here.
    std::vector<Collider2D*> strays;
    // The lambda takes itself as a parameter because it cannot name itself to recurse.
    auto collect = [&](auto& self, const SceneObject& o) -> void {
        for (const auto& c : o.components())
            if (auto* col = dynamic_cast<Collider2D*>(c.get());
                col && col->live() && col->attachedRigidbody() != this)
                strays.push_back(col);
        // A child with its own Rigidbody2D ends the descent: the colliders from there down belong
        // to that body.
        for (const SceneObject* child : o.children())
            if (!child->GetComponent<Rigidbody2D>()) self(self, *child);
    };
    collect(collect, gameObject());
    for (Collider2D* c : strays) c->OnTransformChanged(false);
}

// The body is disabled and not destroyed, so it still has its velocity when EnsureBody enables it
// again. Pending moves are dropped, or they would fire after a later activation.
void Rigidbody2D::OnDeactivated() {
    active_ = false;
    movePosition_ = moveRotation_ = false;
    if (!body_) return;
    body_->SetEnabled(false);
    world_->NoteChange();
}

void Rigidbody2D::OnComponentDestroyed() {
    active_ = false;
    ReleaseBody();
}

void Rigidbody2D::OnTransformChanged(bool scaled) {
    if (!body_) return;
    // Reparenting also arrives here. The world is told only when the depth really changed, as its
    // parents-first order depends on it.
    const int depth = ComputeDepth();
    if (depth != depth_) {
        depth_ = depth;
        world_->BodyHierarchyChanged();
    }
    SyncBodyToObject();
    if (scaled) world_->MarkJointsDirty(*this);
}

void Rigidbody2D::SyncBodyToObject() {
    const Pose2D pose = ObjectPose();
    // SetTransform keeps the velocities: a teleport does not stop the body.
    body_->SetTransform(ToB2(pose.position), pose.rotation * kDegToRad);
    // SetTransform does not wake a sleeping body, which would then hang at its new place without
    // falling.
    body_->SetAwake(true);
    world_->NoteChange();
    // With both poses equal, a teleport is drawn at once and not as a slide between the old and
    // new place.
    previous_ = current_ = pose;
}

// Colliders are torn down while the body still exists, since DestroyBody frees its fixtures as
// well. The loop runs over a copy because a collider may leave colliders_ through DetachCollider
// meanwhile.
void Rigidbody2D::ReleaseBody() {
    if (!body_) return;
    for (Collider2D* c : std::vector(colliders_)) c->Teardown();
    colliders_.clear();
    world_->UnregisterBody(*this);
    world_->world().DestroyBody(body_);  // its joints say goodbye to their components
    world_->NoteChange();
    body_ = nullptr;
}

// With body_ null, a later ReleaseBody returns at once and so never touches the world that has
// gone.
void Rigidbody2D::Orphan() {
    body_ = nullptr;
    world_ = nullptr;
    colliders_.clear();
}

void Rigidbody2D::AttachCollider(Collider2D& collider) {
    // A collider is listed once, however often it attaches.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
        colliders_.push_back(&collider);
}

void Rigidbody2D::DetachCollider(Collider2D& collider) {
    std::erase(colliders_, &collider);
}

// Starts from what the shapes give and then lays the fixed mass and the centre settings over it.
// Example: shapes of mass 2 centred at (1, 0) with inertia 5 about the origin have 5 - 2 = 3 about
// their centre. A fixed mass of 4 scales that to 6, and 6 + 4 = 10 goes back to Box2D.
void Rigidbody2D::RefreshMass() {
    if (!body_) return;
    // Discards earlier overrides, so repeated calls do not scale the mass or shift the centre
    // twice.
    body_->ResetMassData();
    const bool shifted = centerShift_ != Vec2{};
    if (def_.type == BodyType2D::Dynamic && (def_.mass > 0.f || hasCenterOverride_ || shifted)) {
        b2MassData md;
        body_->GetMassData(&md);
        // Box2D gives the inertia about the body origin; work about the centre of mass.
        float centreInertia = md.I - md.mass * b2Dot(md.center, md.center);
        if (def_.mass > 0.f) {
            // Without shapes there is no inertia to scale: use a half-metre disc's.
            centreInertia = md.mass > 0.f && centreInertia > 0.f
                                ? centreInertia * def_.mass / md.mass
                                : 0.125f * def_.mass;
            md.mass = def_.mass;
        }
        if (hasCenterOverride_) {
            md.center = ToB2(centerOverride_);
        } else if (shifted) {
            // The shift is in object units and the body in metres: a shift of (0, -1) on an object
            // scaled by 0.5 moves the centre down by 0.5.
            const Vec3 scale = gameObject().lossyScale();
            md.center += b2Vec2(centerShift_.x * scale.x, centerShift_.y * scale.y);
        }
        // SetMassData expects the inertia about the body origin, so the offset term returns, now
        // with the final mass and centre.
        md.I = centreInertia + md.mass * b2Dot(md.center, md.center);
        body_->SetMassData(&md);
    }
    // Rises even when the numbers come out the same; a joint then merely recomputes its spring.
    ++massVersion_;
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    if (type == def_.type) return;
    def_.type = type;
    if (!body_) return;
    // SetType recomputes the mass from the shapes, so RefreshMass has to come last to restore a
    // fixed mass or centre.
    body_->SetType(ToBox2D(type));
    world_->NoteChange();
    // Polygon outlines are built differently on static and moving bodies.
    for (Collider2D* c : std::vector(colliders_)) c->Rebuild();
    RefreshMass();
}

float Rigidbody2D::mass() const {
    return body_ ? body_->GetMass() : 0.f;
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN inputs all become 0, which means the mass follows the colliders.
    def_.mass = mass > 0.f ? mass : 0.f;
    RefreshMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    def_.gravityScale = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    def_.linearDamping = damping;
    if (body_) body_->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    def_.angularDamping = damping;
    if (body_) body_->SetAngularDamping(damping);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    def_.fixedRotation = fixed;
    if (body_) body_->SetFixedRotation(fixed);
}

// The stored value is only a starting velocity; once the body exists, the simulated one is
// returned.
Vec2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : def_.velocity;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    def_.velocity = velocity;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : def_.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    def_.angularVelocity = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// A force given while the body is missing or disabled is dropped, not kept for later. The last
// argument of the Box2D calls wakes a sleeping body.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!simulated()) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(ToB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!simulated()) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!simulated()) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

Vec2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : gameObject().position().xy();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRadToDeg : gameObject().rotation();
}

// Only records the target; BeginMove acts on it. A second call before the step replaces the first.
void Rigidbody2D::MovePosition(Vec2 position) {
    movePosition_ = true;
    moveTarget_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    moveRotation_ = true;
    moveAngle_ = degrees;
}

void Rigidbody2D::BeginMove(float dt) {
    if (!simulated() || dt <= 0.f) {
        // Without a running body or a positive dt the request is discarded, which also avoids
        // dividing by zero.
        movePosition_ = moveRotation_ = false;
        return;
    }
    savedVelocity_ = FromB2(body_->GetLinearVelocity());
    // Kept in radians per second, unlike the angular velocity in def_, because it goes straight
    // back to Box2D.
    savedAngularVelocity_ = body_->GetAngularVelocity();
    if (movePosition_) body_->SetLinearVelocity(ToB2((moveTarget_ - position()) / dt));
    if (moveRotation_) body_->SetAngularVelocity((moveAngle_ * kDegToRad - body_->GetAngle()) / dt);
    body_->SetAwake(true);
}

void Rigidbody2D::EndMove() {
    if (!body_) return;
    // Box2D caps a step's travel (2 m, a quarter turn): land exactly on the target.
    const b2Vec2 p = movePosition_ ? ToB2(moveTarget_) : body_->GetPosition();
    const float a = moveRotation_ ? moveAngle_ * kDegToRad : body_->GetAngle();
    if (p != body_->GetPosition() || a != body_->GetAngle()) body_->SetTransform(p, a);
    // The travel velocity served this step only; without restoring the old one the body would keep
    // going past its target. An axis that was not moved keeps what the step gave it.
    if (movePosition_) body_->SetLinearVelocity(ToB2(savedVelocity_));
    if (moveRotation_) body_->SetAngularVelocity(savedAngularVelocity_);
    movePosition_ = moveRotation_ = false;
}

Vec2 Rigidbody2D::centerOfMass() const {
    if (body_) return FromB2(body_->GetLocalCenter());
    return hasCenterOverride_ ? centerOverride_ : Vec2{};
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (body_) return FromB2(body_->GetWorldCenter());
    return gameObject().position().xy() + Rotate(centerOfMass(), gameObject().rotation());
}

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
    hasCenterOverride_ = true;
    centerOverride_ = local;
    RefreshMass();
}

void Rigidbody2D::SetCenterOfMassShift(Vec2 shift) {
    centerShift_ = shift;
    RefreshMass();
}

void Rigidbody2D::ResetCenterOfMass() {
    hasCenterOverride_ = false;
    RefreshMass();
}

// Box2D reports inertia about the body origin; subtracting mass times squared centre distance
// gives it about the centre. Mass 2, centre (1, 0) and 5 about the origin give 3.
float Rigidbody2D::inertia() const {
    if (!body_) return 0.f;
    const b2Vec2 c = body_->GetLocalCenter();
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

// Must run once per step: a second call would make both poses equal and stop the blending.
void Rigidbody2D::CaptureStepPose() {
    previous_ = current_;
    current_ = {FromB2(body_->GetPosition()), body_->GetAngle() * kRadToDeg};
}

// Plain linear blending suits the angle because Box2D does not wrap it: from 350 to 370 degrees,
// alpha 0.5 gives 360, not a turn backwards.
Pose2D Rigidbody2D::InterpolatedPose(float alpha) const {
    const float a = std::clamp(alpha, 0.f, 1.f);
    return {previous_.position + (current_.position - previous_.position) * a,
            previous_.rotation + (current_.rotation - previous_.rotation) * a};
}

Pose2D Rigidbody2D::InterpolatedPoseOf(const SceneObject& object, float alpha) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const auto* rb = o->GetComponent<Rigidbody2D>();
        // Static and disabled bodies are passed over, so a moving body further up can still carry
        // the object.
        if (!rb || !rb->simulated() || rb->bodyType() == BodyType2D::Static) continue;
        // The offset is taken in the carrier's frame and turned back by the interpolated rotation.
        // An object 2 to the right of an unrotated carrier, whose drawn pose is (9.5, 0) at 90
        // degrees, lands at (9.5, 2).
        const Vec2 rel = Rotate(object.position().xy() - o->position().xy(), -o->rotation());
        const float relRot = object.rotation() - o->rotation();
        const Pose2D body = rb->InterpolatedPose(alpha);
        return {body.position + Rotate(rel, body.rotation), body.rotation + relRot};
    }
    return {object.position().xy(), object.rotation()};
}

}  // namespace dw
