#pragma once
// A simulated body: its object follows it. Colliders on the same object or below it (down
// to the next Rigidbody2D) are its fixtures.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

class b2Body;

namespace dw {

class PhysicsWorld;
class SceneObject;
class Collider2D;

struct Rigidbody2DDef {
    BodyType2D type = BodyType2D::Dynamic;
    /// 0: the mass follows the colliders' densities and areas; above 0: this mass (kg)
    /// whatever the colliders, the rotational inertia scaled to match.
    float mass = 0.f;
    float gravityScale = 1.f;
    float linearDamping = 0.f;
    float angularDamping = 0.05f;
    bool fixedRotation = false;
    /// Continuous collision against other moving bodies, for small fast bodies.
    bool bullet = false;
    Vec2 velocity{};
    /// Degrees per second, counter-clockwise.
    float angularVelocity = 0.f;
};

class Rigidbody2D : public Component {
  public:
    explicit Rigidbody2D(Rigidbody2DDef def = {});
    ~Rigidbody2D() override;

    // Settings: readable and writable at any time; they reach Box2D at once when the
    // body exists (the object has been active), otherwise when it is made.
    BodyType2D bodyType() const { return def_.type; }
    void SetBodyType(BodyType2D type);
    /// The body's mass in kg (0 for static and kinematic bodies and before it exists).
    float mass() const;
    /// Above 0 fixes the mass; 0 goes back to the colliders' densities.
    void SetMass(float mass);
    float gravityScale() const { return def_.gravityScale; }
    void SetGravityScale(float scale);
    float linearDamping() const { return def_.linearDamping; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return def_.angularDamping; }
    void SetAngularDamping(float damping);
    bool fixedRotation() const { return def_.fixedRotation; }
    void SetFixedRotation(bool fixed);

    // Motion. Velocities in m/s and degrees per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// At the centre of mass. Force mode acts over the coming step; impulses at once.
    /// No effect before the body exists or while it is disabled.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    /// Positive turns counter-clockwise (N·m, or N·m·s as an impulse).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Wakes a sleeping body.
    void WakeUp();
    bool IsAwake() const;

    // Pose of the body (the object's pose while it has none).
    Vec2 position() const;
    float rotation() const;
    /// For kinematic bodies: reach this pose at the end of the next step, moving through
    /// the space between (so triggers on the way fire). Teleport by moving the object.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    /// Centre of mass in the body's frame and in the world.
    Vec2 centerOfMass() const;
    Vec2 worldCenterOfMass() const;
    /// Overrides the centre of mass (body frame) until ResetCenterOfMass.
    void SetCenterOfMass(Vec2 local);
    void ResetCenterOfMass();
    /// Moves the centre of mass from where the shapes put it by `shift`, given in the
    /// object's own frame so it follows the object's scale (a ballast low in a chassis).
    /// Ignored while SetCenterOfMass overrides the centre.
    void SetCenterOfMassShift(Vec2 shift);
    Vec2 centerOfMassShift() const { return centerShift_; }
    /// Rotational inertia about the centre of mass (kg·m²).
    float inertia() const;

    /// Poses at the end of the previous and of the last step; rendering draws the body at
    /// InterpolatedPose(Time::fixedAlpha), between the two. A teleport sets both.
    Pose2D previousPose() const { return previous_; }
    Pose2D currentPose() const { return current_; }
    Pose2D InterpolatedPose(float alpha) const;
    /// The world pose to draw `object` at: its pose relative to the nearest simulated
    /// body above it (or itself) applied to that body's interpolated pose; the object's
    /// own pose when no moving body carries it.
    static Pose2D InterpolatedPoseOf(const SceneObject& object, float alpha);

    // Engine hooks.
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTransformChanged(bool scaled) override;
    void OnComponentDestroyed() override;

    // --- used by colliders, joints and the world (engine internals) ---
    /// The Box2D body, made (or re-enabled) at the object's pose when needed. Only while
    /// the object is active in the hierarchy.
    b2Body* EnsureBody();
    b2Body* body() const { return body_; }
    bool simulated() const;
    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider);
    /// Recomputes the mass after fixtures changed.
    void RefreshMass();
    /// Rises whenever the mass changes, so joints can refresh their suspension.
    std::uint32_t massVersion() const { return massVersion_; }
    /// Depth of the object in its hierarchy (roots 0): parents publish first.
    int depth() const { return depth_; }
    /// Called by the world after each step.
    void CaptureStepPose();
    /// Kinematic moves: the world turns them into velocities around its step.
    void BeginMove(float dt);
    void EndMove();
    bool hasPendingMove() const { return movePosition_ || moveRotation_; }
    /// The world is going away first: forget the body without touching it.
    void Orphan();

  private:
    void SyncBodyToObject();
    void ReleaseBody();
    int ComputeDepth() const;
    Pose2D ObjectPose() const;

    Rigidbody2DDef def_;
    b2Body* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    std::vector<Collider2D*> colliders_;
    Pose2D previous_;
    Pose2D current_;
    bool hasCenterOverride_ = false;
    Vec2 centerOverride_;
    Vec2 centerShift_;
    std::uint32_t massVersion_ = 0;
    int depth_ = 0;
    bool active_ = false;
    bool movePosition_ = false;
    bool moveRotation_ = false;
    Vec2 moveTarget_;
    float moveAngle_ = 0.f;
    Vec2 savedVelocity_;
    float savedAngularVelocity_ = 0.f;
};

}  // namespace dw
