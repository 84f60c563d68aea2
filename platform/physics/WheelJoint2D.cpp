/*
 * Connects the nearest body at or above this object to a wheel body with a Box2D wheel joint that
 * has a spring, limits and a motor. Activation and structural changes only set dirty_; Prepare
 * later builds the joint, once both bodies exist. Spring, limit and motor settings go straight to
 * a joint that is already there. JointGone and Orphan drop the pointers when Box2D or the world
 * goes first, so nothing is destroyed twice.
 */
#include "platform/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace dw {
namespace {

// A point of `object`'s local frame in the frame of the body carried by `bodyObject`.
b2Vec2 InBodyFrame(const SceneObject& object, Vec2 local, const SceneObject& bodyObject) {
    // TransformPoint includes the object's scale, and only position and rotation are undone, so
    // the result is in metres. With object and body at (5, 1), unrotated, and the object scaled by
    // 2, local (1, 0) becomes (2, 0).
    const Vec2 p =
        Rotate(object.TransformPoint(local) - bodyObject.position().xy(), -bodyObject.rotation());
    return {p.x, p.y};
}

}  // namespace

WheelJoint2D::~WheelJoint2D() {
    Destroy();
    if (world_ && active_) world_->UnregisterJoint(*this);
}

void WheelJoint2D::OnActivated() {
    if (active_) return;
    active_ = true;
    world_ = &scene().physics();
    world_->RegisterJoint(*this);
    // The joint cannot be made here yet, as the other body may not have been activated.
    dirty_ = true;
}

void WheelJoint2D::OnDeactivated() {
    if (!active_) return;
    active_ = false;
    Destroy();
    if (world_) world_->UnregisterJoint(*this);  // none once its world let go
}

void WheelJoint2D::OnComponentDestroyed() {
    OnDeactivated();
}

void WheelJoint2D::OnTransformChanged(bool scaled) {
    // Anchors and limits are baked into the joint in metres, so a new scale needs a new joint;
    // plain movement does not.
    if (scaled) dirty_ = true;
}

Rigidbody2D* WheelJoint2D::attachedRigidbody() const {
    for (const SceneObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

// Checks the bodies the joint was built with as well as those it would use now, as the two differ
// between a change and the next Prepare.
bool WheelJoint2D::Involves(const Rigidbody2D& body) const {
    return bodyA_ == &body || bodyB_ == &body || connectedBody() == &body ||
           attachedRigidbody() == &body;
}

// Box2D destroys a body's joints along with the body. The pointer is only forgotten, and the mark
// lets Prepare build a new joint when both bodies are there again.
void WheelJoint2D::JointGone() {
    joint_ = nullptr;
    bodyA_ = bodyB_ = nullptr;
    dirty_ = true;
}

void WheelJoint2D::Orphan() {
    joint_ = nullptr;
    world_ = nullptr;
    bodyA_ = bodyB_ = nullptr;
    dirty_ = true;
}

void WheelJoint2D::Destroy() {
    if (joint_ && world_) world_->world().DestroyJoint(joint_);
    joint_ = nullptr;
    bodyA_ = bodyB_ = nullptr;
}

// Brings the joint up to date before use: rebuilds it when marked or when either body was
// exchanged, refreshes only the spring when a mass changed, and otherwise does nothing.
void WheelJoint2D::Prepare() {
    if (!active_) return;
    Rigidbody2D* a = attachedRigidbody();
    Rigidbody2D* b = connectedBody();
    if (joint_ && (a != bodyA_ || b != bodyB_)) dirty_ = true;
    if (!dirty_) {
        // Both pointers are non-null here: the joint exists and they equal the bodies it was built
        // with.
        if (joint_ && (a->massVersion() != massA_ || b->massVersion() != massB_)) ApplySpring();
        return;
    }
    // The old joint goes even if no new one can follow, so it does not keep holding a body that is
    // no longer meant.
    Destroy();
    if (!a || !b || a == b || !a->body() || !b->body()) return;  // stays marked: next step
    dirty_ = false;

    const SceneObject& self = gameObject();
    const SceneObject& chassis = a->gameObject();
    const SceneObject& wheel = b->gameObject();
    b2WheelJointDef jd;
    jd.bodyA = a->body();
    jd.bodyB = b->body();
    jd.collideConnected = def_.enableCollision;
    jd.localAnchorA = InBodyFrame(self, def_.anchor, chassis);
    // The wheel is both the object and the body here, so this merely applies its scale to the
    // anchor.
    jd.localAnchorB = InBodyFrame(wheel, def_.connectedAnchor, wheel);
    // The axis is given in this object's frame and Box2D wants it in the chassis body's. With both
    // rotated by 30 degrees and an angle of 90, the result stays 90: straight up in the chassis.
    const float axisAngle = def_.suspension.angle + self.rotation() - chassis.rotation();
    jd.localAxisA.Set(std::cos(axisAngle * kDegToRad), std::sin(axisAngle * kDegToRad));
    jd.enableMotor = def_.useMotor;
    jd.motorSpeed = def_.motor.motorSpeed * kDegToRad;
    jd.maxMotorTorque = def_.motor.maxMotorTorque;
    jd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = static_cast<b2WheelJoint*>(world_->world().CreateJoint(&jd));
    bodyA_ = a;
    bodyB_ = b;
    // Limits and spring are not in the definition above; they are set on the finished joint, and
    // ApplySpring needs bodyA_ and bodyB_ filled in.
    ApplyLimits();
    ApplySpring();
}

// Stiffness depends on the masses, so a frequency must be converted again whenever they change.
// Dynamic bodies of 3 and 1 kg act as 3 * 1 / (3 + 1) = 0.75 kg; at 2 Hz that gives 0.75 * (2π *
// 2)², about 118 N/m. A frequency of 0 or less leaves both values at 0: no spring.
void WheelJoint2D::ApplySpring() {
    if (!joint_) return;
    float stiffness = 0.f, damping = 0.f;
    if (def_.suspension.frequency > 0.f)
        b2LinearStiffness(stiffness, damping, def_.suspension.frequency,
                          def_.suspension.dampingRatio, bodyA_->body(), bodyB_->body());
    joint_->SetStiffness(stiffness);
    joint_->SetDamping(damping);
    // Remembers which masses the spring was computed for; Prepare compares against them.
    massA_ = bodyA_->massVersion();
    massB_ = bodyB_->massVersion();
}

void WheelJoint2D::ApplyLimits() {
    if (!joint_) return;
    // Limits are in the chassis object's local units, so they shrink with the car.
    const Vec3 s = gameObject().lossyScale();
    const float a = def_.suspension.angle * kDegToRad;
    // Length of the unit axis after scaling: at 90 degrees only s.y counts, so a scale of 0.5
    // turns limits of ±0.2 into ±0.1. Being a length, it is not negative for a mirrored object, so
    // min and max keep their order.
    const float k = Vec2{s.x * std::cos(a), s.y * std::sin(a)}.Length();
    joint_->SetLimits(def_.limits.min * k, def_.limits.max * k);
    joint_->EnableLimit(def_.useLimits);
}

void WheelJoint2D::SetConnectedBody(Ref<Rigidbody2D> body) {
    def_.connectedBody = std::move(body);
    dirty_ = true;
}

void WheelJoint2D::SetAnchor(Vec2 anchor) {
    def_.anchor = anchor;
    dirty_ = true;
}

void WheelJoint2D::SetConnectedAnchor(Vec2 anchor) {
    def_.connectedAnchor = anchor;
    dirty_ = true;
}

void WheelJoint2D::SetSuspension(JointSuspension2D suspension) {
    // The axis is fixed when the joint is made, so a new angle needs a rebuild; frequency and
    // damping take effect at once.
    if (suspension.angle != def_.suspension.angle) dirty_ = true;
    def_.suspension = suspension;
    ApplySpring();
}

void WheelJoint2D::SetUseLimits(bool on) {
    def_.useLimits = on;
    ApplyLimits();
}

void WheelJoint2D::SetLimits(JointTranslationLimits2D limits) {
    def_.limits = limits;
    ApplyLimits();
}

void WheelJoint2D::SetUseMotor(bool on) {
    def_.useMotor = on;
    if (joint_) joint_->EnableMotor(on);
}

// Stored even without a joint; Prepare reads it when it builds one.
void WheelJoint2D::SetMotor(JointMotor2D motor) {
    def_.motor = motor;
    if (!joint_) return;
    joint_->SetMotorSpeed(motor.motorSpeed * kDegToRad);
    joint_->SetMaxMotorTorque(motor.maxMotorTorque);
}

float WheelJoint2D::jointSpeed() const {
    return joint_ ? joint_->GetJointAngularSpeed() * kRadToDeg : 0.f;
}

// Wheel angle minus chassis angle, not wrapped, so it keeps growing over full turns.
float WheelJoint2D::jointAngle() const {
    return joint_ ? joint_->GetJointAngle() * kRadToDeg : 0.f;
}

float WheelJoint2D::jointTranslation() const {
    return joint_ ? joint_->GetJointTranslation() : 0.f;
}

float WheelJoint2D::jointLinearSpeed() const {
    return joint_ ? joint_->GetJointLinearSpeed() : 0.f;
}

Vec2 WheelJoint2D::anchorWorld() const {
    if (joint_) return {joint_->GetAnchorA().x, joint_->GetAnchorA().y};
    return gameObject().TransformPoint(def_.anchor);
}

// Without a joint the point comes from the wheel object's transform, and with no wheel connected
// it is (0, 0).
Vec2 WheelJoint2D::connectedAnchorWorld() const {
    if (joint_) return {joint_->GetAnchorB().x, joint_->GetAnchorB().y};
    const Rigidbody2D* b = connectedBody();
    return b ? b->gameObject().TransformPoint(def_.connectedAnchor) : Vec2{};
}

}  // namespace dw
