#pragma once
// Base of every game behaviour. The engine calls the hooks in the frame order written
// in Engine.h; a behaviour overrides only the hooks it needs.

#include <cstdint>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace dw {

class Collider2D;

class Behaviour : public Component {
public:
    // Lifecycle hooks (called by the engine only).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool enabled() const { return enabled_; }
    /// Enabling calls OnEnable (and Start at the next frame if it never started);
    /// disabling calls OnDisable. Updates only run while enabled.
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs the sequence now up to its first wait, then between frames. It ends when it
    /// finishes, when stopped, or when this behaviour's object is deactivated or destroyed.
    /// Starting on an inactive object logs an error and runs nothing.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // Engine bookkeeping.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    /// The per-frame hooks a behaviour class overrides: the frame calls only those, so
    /// a behaviour without an Update costs the Update pass nothing.
    enum Hook : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllHooks = 7 };
    template <class T>
    static constexpr std::uint8_t HooksOf() {
        using Plain = void (Behaviour::*)();
        std::uint8_t hooks = 0;
        if (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) hooks |= kFixedUpdate;
        if (!std::is_same_v<decltype(&T::Update), Plain>) hooks |= kUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), Plain>) hooks |= kLateUpdate;
        return hooks;
    }

private:
    friend class Engine;
    friend class SceneObject;
    friend class SceneTeardown;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool registered_ = false;    // known to the engine (until destroyed)
    std::uint64_t serial_ = 0;   // registration order
    bool live_ = false;          // the frame calls it (enabled, awake, active)
    std::uint8_t hooks_ = kAllHooks;  // set by AddComponent from the class
    bool inLive_ = false;        // has a place in the engine's live list (maybe marked off)
};

}  // namespace dw
