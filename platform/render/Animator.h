#pragma once
// Plays named animation states (clips) on its object and the object's children. It ticks
// in game time after LateUpdate (or in real time when `useUnscaledTime`), so a time scale
// of 0 holds it; events run once each when playback passes their moment, also when one
// long frame passes several.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/AnimationClip.h"

namespace dw {

class SceneObject;

class Animator : public Component {
  public:
    /// Adds a state named after the clip; the first one added is the default state
    /// unless `defaultState` names another.
    void AddState(AnimationClip clip);
    bool HasState(std::string_view name) const;

    /// Switches to `state` and plays it from `normalizedTime` (0 = start); the pose at that
    /// moment is applied at once. An unknown name logs an error and changes nothing.
    void Play(std::string_view state, float normalizedTime = 0.f);
    /// Puts every animated property back to its value before any animation touched it and
    /// plays the default state from its first key.
    void Reset();

    /// The state playing, or "" before any.
    const std::string& currentState() const;
    /// Seconds into the current cycle of the state.
    float time() const { return time_; }
    /// Cycles completed plus the fraction of the current one (a finished one-shot reads 1).
    float normalizedTime() const;
    /// A one-shot state that reached its end.
    bool finished() const { return finished_; }

    std::string defaultState;
    /// Plays the default state from the start whenever the object becomes active.
    bool playDefaultOnEnable = true;
    bool useUnscaledTime = false;
    float speed = 1.f;

    /// Moves playback on by `seconds`: events passed fire, then the pose is applied.
    void Advance(float seconds);

    void OnActivated() override;
    void Tick(const Time& time) override;

  private:
    struct Rest {
        Ref<SceneObject> object;
        AnimatedProperty property;
        float value[4];
    };
    const AnimationClip* Current() const;
    SceneObject* Target(const std::string& path) const;
    void Apply();
    void Write(SceneObject& target, AnimatedProperty property, const float (&v)[4]);
    bool FireEvents(const AnimationClip& clip, float from, float to, bool inclusive);

    std::vector<AnimationClip> states_;
    std::vector<Rest> rest_;
    int current_ = -1;
    float time_ = 0.f;
    int loops_ = 0;
    bool finished_ = false;
    bool includeStart_ = false;  // events at the start moment are still due
    bool registered_ = false;
    std::uint64_t generation_ = 0;  // bumped by every Play, so an event's Play wins
};

}  // namespace dw
