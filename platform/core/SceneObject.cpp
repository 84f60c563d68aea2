/*
 * Keeps a node's place in the hierarchy, its transform and its wake state. Only local position,
 * rotation and scale are stored; world values are worked out by walking up the parents on demand,
 * so nothing cached can go stale when an ancestor moves. The setters write local values and then
 * notify the components of the whole subtree. Changes to the active flag or the parent compare
 * activity in the hierarchy before and after, and hand real transitions to the engine.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace dw {

SceneObject::SceneObject(Scene& scene, std::string name_) : name(std::move(name_)), scene_(&scene) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const { return scene_->engine(); }

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// The own flag and the effective state can differ: under an inactive parent, switching this flag
// changes nothing in the hierarchy, so the engine is not told. While waking is suspended, an
// activation skips Wake but is still reported through ActivityChanged.
void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    if (was && !now) {
        engine().Deactivate(*this);
    } else if (!was && now && !engine().wakeSuspended()) {
        engine().Wake(*this);
    }
    if (was != now) engine().ActivityChanged(*this);
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

// Walks one name per round: "A/B" looks for child A, then for B among A's children. The first
// child with a matching name is taken and there is no backtracking, so a later sibling also called
// A is not searched. An empty path returns this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* c : node->children_)
            if (c->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(node);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    // The world pose and activity must be read before parent_ changes, since both are derived from
    // the parent chain.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const bool was = activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Runs after the new parent is set, because SetPosition and SetRotation convert into that
    // parent's space. Either branch notifies the subtree.
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    } else {
        NotifyTransformChanged(true);
    }
    const bool now = activeInHierarchy();
    if (was && !now) engine().Deactivate(*this);
    if (!was && now && !engine().wakeSuspended()) engine().Wake(*this);
    if (was != now) engine().ActivityChanged(*this);
}

std::string SceneObject::Path() const {
    std::string path = name;
    for (const SceneObject* p = parent_; p; p = p->parent_) path = p->name + "/" + path;
    return path;
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    // The parent's TransformPoint, with its position worked out once for x, y and z (each
    // level asking twice made deep objects cost twice per level).
    const Vec3 at = parent_->position();
    // Scale first, then rotate, then add the parent's position. With the parent at (10, 0), scale
    // 2 and rotation 180, local (1, 0) becomes (2, 0), then (-2, 0), and ends at (8, 0).
    const Vec3 s = parent_->lossyScale();
    const Vec2 scaled{localPosition_.x * s.x, localPosition_.y * s.y};
    const Vec2 p = at.xy() + Rotate(scaled, parent_->rotation());
    return {p.x, p.y, at.z + localPosition_.z};
}

float SceneObject::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

Vec3 SceneObject::lossyScale() const {
    if (!parent_) return localScale_;
    const Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec2 SceneObject::TransformPoint(Vec2 local) const {
    const Vec3 s = lossyScale();
    const Vec2 scaled{local.x * s.x, local.y * s.y};
    return position().xy() + Rotate(scaled, rotation());
}

// Undoes TransformPoint in reverse order: subtract the position, rotate back, divide by the scale.
// An axis with zero scale yields 0 instead of a division by zero.
Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
    const Vec3 s = lossyScale();
    const Vec2 r = Rotate(world - position().xy(), -rotation());
    return {s.x != 0.f ? r.x / s.x : 0.f, s.y != 0.f ? r.y / s.y : 0.f};
}

void SceneObject::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    NotifyTransformChanged(false);
}

void SceneObject::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    NotifyTransformChanged(false);
}

void SceneObject::SetLocalScale(Vec3 s) {
    localScale_ = s;
    NotifyTransformChanged(true);
}

void SceneObject::SetPosition(Vec3 world) {
    if (parent_) {
        const Vec2 local = parent_->InverseTransformPoint(world.xy());
        localPosition_ = {local.x, local.y, world.z - parent_->position().z};
    } else {
        localPosition_ = world;
    }
    NotifyTransformChanged(false);
}

void SceneObject::SetRotation(float worldDegrees) {
    // With the parent at 30 degrees, a world rotation of 90 is stored as 60.
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
    NotifyTransformChanged(false);
}

// Leaves the local z as it is. Children still follow, because their world pose is computed from
// this one when asked, but their components are not notified either.
void SceneObject::SetWorldPoseSilently(Vec2 p, float degrees) {
    if (parent_) {
        const Vec2 local = parent_->InverseTransformPoint(p);
        localPosition_.x = local.x;
        localPosition_.y = local.y;
        localRotation_ = degrees - parent_->rotation();
    } else {
        localPosition_.x = p.x;
        localPosition_.y = p.y;
        localRotation_ = degrees;
    }
}

void SceneObject::NotifyTransformChanged(bool scaled) {
    for (auto& c : components_) c->OnTransformChanged(scaled);
    // Descendants are told too, since their world poses depend on this transform.
    for (SceneObject* child : children_) child->NotifyTransformChanged(scaled);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // The reference is taken before the move and stays valid, as the component itself does not
    // move when the vector grows.
    Component& c = *component;
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(&c)) engine().RegisterBehaviour(b);
    engine().ComponentAttached(c);
    // An object that has not had its first activation leaves the component asleep here.
    if (woken_ && activeInHierarchy() && !engine().wakeSuspended()) WakeComponent(c);
}

void SceneObject::WakeComponent(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (!b->awoken_) {
            // Set before the call, so that waking the component again from inside Awake does not
            // run Awake twice.
            b->awoken_ = true;
            engine().BehaviourStateChanged(*b);
            b->Awake();
        }
        // Checked after Awake, which may itself have disabled the behaviour, deactivated the
        // object or asked for its destruction. A disabled behaviour thus gets Awake but no
        // OnEnable.
        if (b->enabled_ && !b->enableCalled_ && activeInHierarchy() && !destroyPending_) {
            b->enableCalled_ = true;
            b->OnEnable();
        }
    } else {
        engine().ComponentActivated(c);
    }
}

Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->engine(); }

}  // namespace dw
