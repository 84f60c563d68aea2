#pragma once
// A node of a scene: name, tag, layer, active flag, transform, ordered children and
// the components it owns. Scenes own their objects; parents do not own children.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Vec.h"

namespace dw {

class Scene;
class Engine;

class SceneObject : public Object {
public:
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    // --- active state ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    /// Activation wakes the subtree (Awake at first activation, OnEnable); deactivation
    /// calls OnDisable and ends every sequence running on the subtree's behaviours.
    void SetActive(bool active);

    // --- hierarchy ---
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child by position; nullptr when out of range.
    SceneObject* GetChild(int index) const;
    /// Descendant by a "/"-separated path of names relative to this object (any state).
    SceneObject* Find(std::string_view path) const;
    /// Re-parents keeping the world pose when `keepWorld`.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    /// "Root/Child/Leaf".
    std::string Path() const;

    // --- transform (rotation about z in degrees) ---
    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 position() const;
    float rotation() const;
    /// Product of the scales up the hierarchy.
    Vec3 lossyScale() const;
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 s);
    void SetPosition(Vec3 world);
    void SetRotation(float worldDegrees);
    /// Local point of this object to world.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    /// Writes a world pose without telling components: the physics uses it to publish
    /// simulated poses. Everyone else uses the setters above.
    void SetWorldPoseSilently(Vec2 position, float degrees);

    // --- components ---
    /// Adds a component. On a live active object it wakes at once (Awake, OnEnable),
    /// unless the engine is building a scene or a template, which wake afterwards.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        if constexpr (std::is_base_of_v<Behaviour, T>) SetHooks(ref, Behaviour::HooksOf<T>());
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            // A component of exactly the class asked for is that class: no search of the
            // class tree (most lookups ask for the class itself).
            if constexpr (std::is_base_of_v<Component, T>)
                if (c && &typeid(*c) == &typeid(T)) return static_cast<T*>(c.get());
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then descendants depth-first; `includeInactive` as it says.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (SceneObject* c : children_)
            if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyPending() const { return destroyPending_; }
    /// Rank in its scene's object list: creation order, and objects moved to the
    /// persistent scene rank after those already there.
    std::uint64_t sceneOrder() const { return order_; }

private:
    friend class Scene;
    friend class Engine;
    friend class SceneTeardown;
    explicit SceneObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    static void SetHooks(Behaviour& b, std::uint8_t hooks) { b.hooks_ = hooks; }
    void NotifyTransformChanged(bool scaled);
    void WakeComponent(Component& c);

    Scene* scene_;
    std::uint64_t order_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    float localRotation_ = 0.f;
    Vec3 localScale_{1.f, 1.f, 1.f};
    bool activeSelf_ = true;
    bool woken_ = false;  // has been through its first activation
    bool destroyPending_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace dw
