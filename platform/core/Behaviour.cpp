/*
 * Switches a behaviour on and off, and hands its sequences to the engine with this behaviour as
 * their owner.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace dw {

void Behaviour::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    engine().BehaviourStateChanged(*this);
    // Before Awake, or on an inactive object, no hook is called from here.
    if (!awoken_ || !gameObject().activeInHierarchy()) return;
    if (on && !enableCalled_) {
        // Set before the hook runs, so a nested SetEnabled(false) inside OnEnable still delivers
        // OnDisable.
        enableCalled_ = true;
        OnEnable();
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    return engine().StartSequence(*this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceHandle handle) { engine().StopSequence(handle); }

void Behaviour::StopAllSequences() { engine().StopSequencesOf(*this); }

}  // namespace dw
