/*
 * Keeps a collider's Box2D fixtures in step with its object, its settings and the body that
 * carries them. Build picks the body, computes the relative frame and lets the subclass add
 * shapes; Teardown undoes this, and Rebuild runs both when geometry changes. A non-null body_ is
 * what marks a collider live, so the setters may be called before activation and just store their
 * value. The touch queries walk Box2D's contact lists, and two of them also ask the world for
 * overlaps it tracks itself.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace dw {
namespace {

bool Near(float a, float b) {
    // The tolerance grows with the values: 0.00001 around zero, about 0.002 around 100, so float
    // noise in large coordinates doesn't count as a move.
    return std::fabs(a - b) <= 1e-5f * (1.f + std::fabs(a) + std::fabs(b));
}

}  // namespace

bool ShapeFrame::SameAs(const ShapeFrame& o) const {
    return Near(position.x, o.position.x) && Near(position.y, o.position.y) &&
           Near(rotation, o.rotation) && Near(scale.x, o.scale.x) && Near(scale.y, o.scale.y);
}

// Drops points that nearly coincide, then measures the area of what remains. With Box2D's default
// slop of 0.005 the weld distance is 0.0025, so a 1 by 0.002 box shrinks to two points and is
// refused.
bool ValidConvexPolygon(const b2Vec2* points, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    b2Vec2 kept[b2_maxPolygonVertices];
    int n = 0;
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < count; ++i) {
        bool unique = true;
        for (int j = 0; j < n && unique; ++j)
            unique = b2DistanceSquared(points[i], kept[j]) >= weld * weld;
        if (unique) kept[n++] = points[i];
    }
    if (n < 3) return false;
    float area = 0.f;
    for (int i = 0; i < n; ++i) area += b2Cross(kept[i], kept[(i + 1) % n]);
    // The sign of the cross sum gives just the winding, so either direction passes.
    return std::fabs(area) * 0.5f > 1e-6f;
}

Collider2D::~Collider2D() {
    Teardown();
}

void Collider2D::OnActivated() {
    if (active_) return;
    active_ = true;
    // A collider disabled before activation stays without fixtures until SetEnabled builds them.
    if (enabled_) Build();
}

void Collider2D::OnDeactivated() {
    active_ = false;
    Teardown();
}

void Collider2D::OnComponentDestroyed() {
    active_ = false;
    Teardown();
}

void Collider2D::OnTransformChanged(bool scaled) {
    (void)scaled;
    if (!live()) return;
    Rigidbody2D* rb = FindRigidbody();
    // Moving the body's own object moves the fixtures with it; only a change of this
    // object's pose relative to the body (or of its scale, or of the body) rebuilds.
    if (rb != rb_ || !FrameFor(rb).SameAs(frame_)) Rebuild();
}

void Collider2D::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled_)
        Teardown();
    else if (active_)
        Build();
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == def_.isTrigger) return;
    def_.isTrigger = trigger;
    // A full rebuild, since the trigger flag also decides the solidStatic hint that AddShapes
    // receives.
    Rebuild();
}

void Collider2D::SetFriction(float friction) {
    def_.friction = friction;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
    // Box2D stores the mixed friction in a contact when it is created, so contacts that already
    // exist must be told to mix again.
    ResetContactMixing();
}

void Collider2D::SetBounciness(float bounciness) {
    def_.bounciness = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
    ResetContactMixing();
}

void Collider2D::SetDensity(float density) {
    def_.density = density;
    for (b2Fixture* f : fixtures_) f->SetDensity(density);
    // Changing a fixture's density leaves the body's mass as it was until the mass is computed
    // anew.
    if (rb_) rb_->RefreshMass();
}

void Collider2D::SetOffset(Vec2 offset) {
    def_.offset = offset;
    Rebuild();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // While live, the cached body is the one that really holds the fixtures; otherwise the
    // ancestors are searched afresh.
    return live() ? rb_ : FindRigidbody();
}

Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const SceneObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

// Without a body the frame is the world pose. With one, the offset is turned back by the body's
// rotation: an object at (3, 2) under a body at (1, 2) turned 90° gets (0, −2). Scale stays the
// object's full one, as Box2D bodies have none.
ShapeFrame Collider2D::FrameFor(const Rigidbody2D* body) const {
    const SceneObject& o = gameObject();
    const Vec3 s = o.lossyScale();
    ShapeFrame frame{o.position().xy(), o.rotation(), {s.x, s.y}};
    if (body) {
        const SceneObject& b = body->gameObject();
        const float br = b.rotation();
        frame.position = Rotate(frame.position - b.position().xy(), -br);
        frame.rotation -= br;
    }
    return frame;
}

// The body and frame must be settled before AddShapes, which works in body coordinates. If the
// subclass adds nothing, say for a box that is too small, the collider still counts as live with
// an empty fixture list.
void Collider2D::Build() {
    if (live()) return;
    world_ = &scene().physics();
    rb_ = FindRigidbody();
    body_ = rb_ ? rb_->EnsureBody() : &world_->staticBody();
    frame_ = FrameFor(rb_);
    layer_ = gameObject().layer;

    b2FixtureDef base;
    base.friction = def_.friction;
    base.restitution = def_.bounciness;
    base.density = def_.density;
    base.isSensor = def_.isTrigger;
    // ColliderOf reads this pointer back from a fixture; contact walks depend on it.
    base.userData.pointer = reinterpret_cast<uintptr_t>(this);
    FixtureBuilder builder(*body_, base);
    const bool solidStatic = !def_.isTrigger && (!rb_ || rb_->bodyType() == BodyType2D::Static);
    AddShapes(frame_, solidStatic, builder);
    fixtures_ = builder.Take();
    outlined_ = builder.outline();
    world_->NoteChange();

    world_->RegisterCollider(*this);
    if (rb_) {
        rb_->AttachCollider(*this);
        // Runs after the fixtures exist, so their densities count towards the mass.
        rb_->RefreshMass();
    }
}

// Does nothing when not live, so deactivation, destruction and the destructor may each call it.
// The fixtures go while body_ is still set, because the body has to destroy them.
void Collider2D::Teardown() {
    if (!body_) return;
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    world_->NoteChange();
    world_->ForgetCollider(*this);
    body_ = nullptr;
    world_->UnregisterCollider(*this);
    outlined_ = false;
    if (rb_) {
        Rigidbody2D* rb = rb_;
        rb_ = nullptr;
        rb->DetachCollider(*this);
        rb->RefreshMass();
    }
}

// Clearing body_ here turns a later Teardown into a no-op, so the destructor won't reach into a
// world that is gone.
void Collider2D::Orphan() {
    fixtures_.clear();
    body_ = nullptr;
    rb_ = nullptr;
    world_ = nullptr;
    registryIndex = -1;
}

void Collider2D::Rebuild() {
    Teardown();
    if (active_ && enabled_) Build();
}

void Collider2D::RefreshFilter() {
    if (!live()) return;
    layer_ = gameObject().layer;
    world_->NoteChange();
    // The world's contact filter reads the layers; Refilter makes Box2D ask it again.
    for (b2Fixture* f : fixtures_) f->Refilter();
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    if (!live() || !other.live() || &other == this) return false;
    if (world_->TrackedOverlap(*this, other)) return true;
    // The shared static body has contacts with everything; walk the moving side's list.
    const b2Body* body = body_->GetType() != b2_staticBody ? body_ : other.body_;
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        // A contact exists as soon as the bounding boxes overlap; this asks whether the shapes
        // themselves meet.
        if (!c->IsTouching()) continue;
        const Collider2D* a = ColliderOf(c->GetFixtureA());
        const Collider2D* b = ColliderOf(c->GetFixtureB());
        if ((a == this && b == &other) || (a == &other && b == this)) return true;
    }
    return false;
}

bool Collider2D::IsTouchingAnything() const {
    if (!live()) return false;
    if (world_->TrackedOverlapOf(*this)) return true;
    // A contact between two bodies is on both bodies' lists.
    for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (c->IsTouching() &&
            (ColliderOf(c->GetFixtureA()) == this || ColliderOf(c->GetFixtureB()) == this))
            return true;
    }
    return false;
}

bool Collider2D::IsTouchingLayers(LayerMask mask) const {
    if (!live()) return false;
    for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        // Sensors on either side are skipped, so a trigger that asks gets false.
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
            continue;
        const Collider2D* a = ColliderOf(c->GetFixtureA());
        const Collider2D* b = ColliderOf(c->GetFixtureB());
        // The body may carry other colliders, whose contacts are on the same list; those leave
        // other null.
        const Collider2D* other = a == this ? b : b == this ? a : nullptr;
        if (other && mask.Contains(other->layer())) return true;
    }
    return false;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!live()) return false;
    const b2Vec2 p(worldPoint.x, worldPoint.y);
    for (const b2Fixture* f : fixtures_)
        if (f->GetType() != b2Shape::e_chain && f->TestPoint(p)) return true;
    // A chain has no interior to test, so the subclass answers for it, in the body's frame.
    const b2Vec2 local = body_->GetLocalPoint(p);
    return ContainsBodyPoint({local.x, local.y});
}

void Collider2D::ResetContactMixing() {
    if (!body_) return;
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        const Collider2D* a = ColliderOf(c->GetFixtureA());
        const Collider2D* b = ColliderOf(c->GetFixtureB());
        // The static body is shared, so its list also holds contacts of unrelated colliders.
        if (a != this && b != this) continue;
        c->ResetFriction();
        c->ResetRestitution();
    }
}

}  // namespace dw
