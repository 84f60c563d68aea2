#pragma once
// A wheel joint on the chassis object: the connected body (the wheel) slides along the
// suspension axis on a spring and turns freely, or driven by the motor.
//
// Units: angles and angular speeds in degrees; the motor speed in degrees per second.
// With the chassis as this body and the wheel as the connected one, a negative motor
// speed turns the wheel clockwise, which rolls a car on the ground toward +x.
// Anchors are in their objects' local frames and follow their scale; the joint is
// (re)built before the next step whenever either body's scale changes.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"  // complete for the inline Ref reads

class b2WheelJoint;

namespace dw {

class PhysicsWorld;

struct JointMotor2D {
    /// Degrees per second.
    float motorSpeed = 0.f;
    /// N·m.
    float maxMotorTorque = 0.f;
    constexpr bool operator==(const JointMotor2D&) const = default;
};

struct JointSuspension2D {
    /// Spring frequency in Hz (0: no spring, the wheel slides freely along the axis).
    float frequency = 4.f;
    float dampingRatio = 0.7f;
    /// Direction of travel in the chassis frame, degrees (90: the chassis' local up).
    float angle = 90.f;
};

/// Translation limits along the suspension axis, in the chassis object's local units.
struct JointTranslationLimits2D {
    float min = 0.f;
    float max = 0.f;
};

struct WheelJoint2DDef {
    /// The wheel's body. The joint is made once both bodies exist.
    Ref<Rigidbody2D> connectedBody{};
    /// On this object, local coordinates.
    Vec2 anchor{};
    /// On the connected body's object, local coordinates.
    Vec2 connectedAnchor{};
    JointSuspension2D suspension{};
    bool useLimits = false;
    JointTranslationLimits2D limits{};
    bool useMotor = false;
    JointMotor2D motor{};
    /// Whether the two bodies collide with each other.
    bool enableCollision = false;
};

class WheelJoint2D : public Component {
  public:
    explicit WheelJoint2D(WheelJoint2DDef def = {}) : def_(std::move(def)) {}
    ~WheelJoint2D() override;

    // Settings: writable at any time; motor and spring settings act at once, the others
    // when the joint is rebuilt before the next step.
    Rigidbody2D* connectedBody() const { return def_.connectedBody.get(); }
    void SetConnectedBody(Ref<Rigidbody2D> body);
    Vec2 anchor() const { return def_.anchor; }
    void SetAnchor(Vec2 anchor);
    Vec2 connectedAnchor() const { return def_.connectedAnchor; }
    void SetConnectedAnchor(Vec2 anchor);
    JointSuspension2D suspension() const { return def_.suspension; }
    void SetSuspension(JointSuspension2D suspension);
    bool useLimits() const { return def_.useLimits; }
    void SetUseLimits(bool on);
    JointTranslationLimits2D limits() const { return def_.limits; }
    void SetLimits(JointTranslationLimits2D limits);

    bool useMotor() const { return def_.useMotor; }
    void SetUseMotor(bool on);
    JointMotor2D motor() const { return def_.motor; }
    void SetMotor(JointMotor2D motor);

    /// Readouts of the live joint (0 while it is not built): the wheel's rotation speed
    /// and angle relative to the chassis, and its travel along the suspension axis.
    float jointSpeed() const;
    float jointAngle() const;
    float jointTranslation() const;
    float jointLinearSpeed() const;
    /// The anchors in the world (where the joint holds them), for drawing and tests.
    Vec2 anchorWorld() const;
    Vec2 connectedAnchorWorld() const;
    /// The body this joint sits on: this object's Rigidbody2D or the nearest ancestor's.
    Rigidbody2D* attachedRigidbody() const;

    // Engine hooks.
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTransformChanged(bool scaled) override;
    void OnComponentDestroyed() override;

    // --- engine internals (the world calls these around its step) ---
    /// Builds or rebuilds the Box2D joint if marked and both bodies exist; refreshes the
    /// spring when a body's mass changed.
    void Prepare();
    void MarkDirty() { dirty_ = true; }
    bool Involves(const Rigidbody2D& body) const;
    /// Box2D destroyed the joint with one of its bodies.
    void JointGone();
    /// The world is going away first: forget the joint without touching it.
    void Orphan();

  private:
    void Destroy();
    void ApplySpring();
    void ApplyLimits();

    WheelJoint2DDef def_;
    PhysicsWorld* world_ = nullptr;
    b2WheelJoint* joint_ = nullptr;
    Rigidbody2D* bodyA_ = nullptr;
    Rigidbody2D* bodyB_ = nullptr;
    std::uint32_t massA_ = 0;
    std::uint32_t massB_ = 0;
    bool active_ = false;
    bool dirty_ = true;
};

}  // namespace dw
