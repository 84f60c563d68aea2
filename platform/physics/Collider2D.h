#pragma once
// Base of the 2D colliders. A collider's shapes become fixtures of the Rigidbody2D on
// its object or on the nearest ancestor, placed at the object's pose relative to that
// body; with no Rigidbody2D up the chain they go onto the world's one static body.
// Shapes follow the object's lossy scale and are rebuilt when it changes.

#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;

namespace dw {

class PhysicsWorld;
class FixtureBuilder;

struct Collider2DDef {
    /// A trigger reports overlaps (OnTriggerEnter2D) and pushes nothing.
    bool isTrigger = false;
    float friction = 0.4f;
    /// Restitution: 0 no bounce, 1 a perfect bounce.
    float bounciness = 0.f;
    /// kg/m²; gives the body's mass unless the body fixes it.
    float density = 1.f;
    /// Centre of the shape in the object's local frame.
    Vec2 offset{};
};

/// Maps the collider object's local coordinates (scaled) into its body's frame.
struct ShapeFrame {
    Vec2 position{};
    float rotation = 0.f;  // degrees
    Vec2 scale{1.f, 1.f};

    Vec2 Apply(Vec2 local) const {
        return position + Rotate({local.x * scale.x, local.y * scale.y}, rotation);
    }
    bool SameAs(const ShapeFrame& o) const;
};

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger() const { return def_.isTrigger; }
    void SetTrigger(bool trigger);
    /// A disabled collider has no fixtures: no contacts, no triggers, no query hits.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    float friction() const { return def_.friction; }
    void SetFriction(float friction);
    float bounciness() const { return def_.bounciness; }
    void SetBounciness(float bounciness);
    float density() const { return def_.density; }
    void SetDensity(float density);
    Vec2 offset() const { return def_.offset; }
    void SetOffset(Vec2 offset);

    /// The Rigidbody2D whose body carries this collider (its object's or the nearest
    /// ancestor's); nullptr for colliders on the world's static body.
    Rigidbody2D* attachedRigidbody() const;
    /// True when Box2D reports a touching contact between the two colliders after the
    /// last step (for triggers: overlapping).
    bool IsTouching(const Collider2D& other) const;
    /// True when IsTouching would be for some collider: one walk of this collider's
    /// body's contacts, to skip asking collider by collider.
    bool IsTouchingAnything() const;
    /// True when a solid (non-trigger) collider on one of the mask's layers touches this
    /// one after the last step. Walks only this collider's body's contacts.
    bool IsTouchingLayers(LayerMask mask) const;
    /// Whether the world point lies inside one of this collider's shapes.
    bool OverlapPoint(Vec2 worldPoint) const;
    /// Rereads the object's layer. The layer is read when fixtures are made; call this
    /// after changing `layer` of a live object.
    void RefreshFilter();
    /// The layer the fixtures were made with.
    int layer() const { return layer_; }

    // Engine hooks.
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTransformChanged(bool scaled) override;
    void OnComponentDestroyed() override;

    // --- engine internals ---
    /// Live: active, enabled and carrying fixtures.
    bool live() const { return body_ != nullptr; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    /// Built as a chain outline around a solid inside.
    bool outlined() const { return outlined_; }
    /// Removes the fixtures (the body stays). Rebuilt by Rebuild or the next activation.
    void Teardown();
    /// The world is going away first: forget every Box2D pointer without touching them.
    void Orphan();
    /// Geometry or body type changed: the fixtures are made again if the collider is live.
    void Rebuild();
    int registryIndex = -1;

  protected:
    explicit Collider2D(Collider2DDef def) : def_(def) {}
    /// Adds this collider's shapes in body coordinates through `frame`. `solidStatic`:
    /// the body never moves and the collider is solid, so one-sided outlines will do.
    virtual void AddShapes(const ShapeFrame& frame, bool solidStatic, FixtureBuilder& out) = 0;
    /// Point test in body coordinates for shapes that have no inside of their own
    /// (outline chains); false by default.
    virtual bool ContainsBodyPoint(Vec2 bodyPoint) const {
        (void)bodyPoint;
        return false;
    }

  private:
    void Build();
    Rigidbody2D* FindRigidbody() const;
    ShapeFrame FrameFor(const Rigidbody2D* body) const;
    void ResetContactMixing();

    Collider2DDef def_;
    bool enabled_ = true;
    bool active_ = false;
    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* rb_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    ShapeFrame frame_;
    int layer_ = 0;
    bool outlined_ = false;
};

}  // namespace dw
