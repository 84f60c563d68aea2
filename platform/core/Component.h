#pragma once
// A part of a scene object: engine components (bodies, colliders, sprites, widgets,
// sources) derive from it directly, game behaviours through Behaviour.

#include "platform/core/Object.h"
#include "platform/core/TrackedSet.h"

namespace dw {

class SceneObject;
class Scene;
class Engine;
struct Time;

class Component : public Object {
public:
    ~Component() override = default;

    /// The owning object; it outlives the component.
    SceneObject& gameObject() const { return *owner_; }
    Scene& scene() const;
    Engine& engine() const;

    template <class T>
    T* GetComponent() const;

    /// Engine hooks for components that are not behaviours. Called by the engine only.
    /// The object became active in the hierarchy (first time: after the scene is built).
    virtual void OnActivated() {}
    /// The object stopped being active in the hierarchy, or is being destroyed.
    virtual void OnDeactivated() {}
    /// The object (or an ancestor) was moved by game code; `scaled` when the scale changed.
    virtual void OnTransformChanged(bool scaled) { (void)scaled; }
    /// Last call before the component is freed.
    virtual void OnComponentDestroyed() {}
    /// Per-frame tick after LateUpdate, for components registered with Engine::AddTicker.
    virtual void Tick(const Time& time) { (void)time; }

protected:
    /// Keeps this component in the engine's set of `kind` while it is active in the
    /// hierarchy (see TrackedSet). Call from the constructor; one kind per component.
    void TrackAs(const TrackKind& kind) { trackKind_ = &kind; }
    /// Keeps this component in the set of `kind` from the moment it is added to an object
    /// until it is destroyed, whatever its object's state: for the few components looked up
    /// by what they are before anything has woken them (cameras).
    void TrackWhileAttached(const TrackKind& kind) {
        trackKind_ = &kind;
        trackAttached_ = true;
    }

private:
    friend class SceneObject;
    friend class Engine;
    friend class TrackedSet;
    SceneObject* owner_ = nullptr;
    const TrackKind* trackKind_ = nullptr;
    bool trackAttached_ = false;
    int trackIndex_ = -1;
    int tickerIndex_ = -1;  // place in the engine's tickers, or -1
};

}  // namespace dw
