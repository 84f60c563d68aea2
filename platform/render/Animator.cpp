/*
 * Plays one clip at a time and writes its sampled tracks onto scene objects. Tick scales the frame
 * time and hands it to Advance, which fires the events passed, moves time_ and calls Apply; Apply
 * samples the tracks at time_ and sends the values through Write. Before its first change to a
 * property, Write saves the old value in rest_, which Reset plays back. Event actions run in the
 * middle of Advance and may call Play, so generation_ tells Advance when to abandon its step.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ColorTarget.h"

namespace dw {
namespace {

// Bounds the cycles whose events one Advance replays, so a very short clip cannot hold up the
// frame.
constexpr int kMaxLoopsPerStep = 64;

// ColorTarget does not derive from Component, hence the dynamic_cast; the first match in component
// order wins.
ColorTarget* ColorOf(SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<ColorTarget*>(c.get())) return t;
    return nullptr;
}

// Reads the property's current value, so Reset can put it back.
bool Read(SceneObject& o, AnimatedProperty p, float (&v)[4]) {
    switch (p) {
        case AnimatedProperty::Position:
            v[0] = o.localPosition().x;
            v[1] = o.localPosition().y;
            return true;
        case AnimatedProperty::Scale:
            v[0] = o.localScale().x;
            v[1] = o.localScale().y;
            return true;
        case AnimatedProperty::Rotation:
            v[0] = o.localRotation();
            return true;
        case AnimatedProperty::Active:
            v[0] = o.activeSelf() ? 1.f : 0.f;
            return true;
        case AnimatedProperty::Color:
            if (ColorTarget* t = ColorOf(o)) {
                const Color c = t->color();
                v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
                return true;
            }
            return false;
    }
    return false;
}

}  // namespace

void Animator::AddState(AnimationClip clip) {
    for (AnimationClip& s : states_)
        if (s.name == clip.name) {
            // Replaced in its slot, so current_ still points at the same state.
            s = std::move(clip);
            return;
        }
    states_.push_back(std::move(clip));
}

bool Animator::HasState(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const AnimationClip& c) { return c.name == name; });
}

const AnimationClip* Animator::Current() const {
    return current_ >= 0 ? &states_[current_] : nullptr;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ >= 0 ? states_[current_].name : none;
}

float Animator::normalizedTime() const {
    const AnimationClip* c = Current();
    if (!c) return 0.f;
    // A clip without length cannot be divided by, so it reads 0 until finished and 1 after.
    // Otherwise 2 loops and 0.5 s into a 2 s clip read 2.25.
    if (c->length <= 0.f) return finished_ ? 1.f : 0.f;
    return static_cast<float>(loops_) + time_ / c->length;
}

SceneObject* Animator::Target(const std::string& path) const {
    return path.empty() ? &gameObject() : gameObject().Find(path);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    int index = -1;
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == state) index = static_cast<int>(i);
    if (index < 0) {
        Log::Error("Animator on " + gameObject().name + " has no state \"" + std::string(state) +
                   "\"");
        return;
    }
    // Changes even when the same state is played again, which comparing current_ would miss.
    ++generation_;
    current_ = index;
    const AnimationClip& c = states_[index];
    const float t = std::max(0.f, normalizedTime) * c.length;
    loops_ = 0;
    // For a 2 s clip, a normalizedTime of 1.25 gives t = 2.5: a looping clip starts at 0.5 with
    // loops_ at 0, a one-shot is held at 2.
    time_ = c.loop && c.length > 0.f ? std::fmod(t, c.length) : std::min(t, c.length);
    finished_ = false;
    // Play fires no events itself; those at the start moment wait for the next Advance with a
    // positive step.
    includeStart_ = true;
    Apply();
}

void Animator::Reset() {
    // Each entry is already known to Write, which therefore records nothing new for it here.
    // Clearing rest_ afterwards lets the Play below save the restored values afresh.
    for (auto it = rest_.rbegin(); it != rest_.rend(); ++it)
        if (SceneObject* o = it->object.get()) Write(*o, it->property, it->value);
    rest_.clear();
    current_ = -1;
    const std::string& name =
        defaultState.empty() && !states_.empty() ? states_[0].name : defaultState;
    if (!name.empty()) Play(name);
}

void Animator::OnActivated() {
    // Registers once, since a second ticker entry would advance the clip twice a frame.
    if (!registered_) {
        registered_ = true;
        engine().AddTicker(this);
    }
    if (!playDefaultOnEnable || states_.empty()) return;
    Play(defaultState.empty() ? states_[0].name : defaultState);
}

void Animator::Tick(const Time& time) {
    Advance((useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime) * speed);
}

// Returns false when the caller must stop without touching playback state. The range normally
// excludes `from`, because the previous step already included it: steps 0 to 0.5 and 0.5 to 1 fire
// an event at 0.5 once.
bool Animator::FireEvents(const AnimationClip& clip, float from, float to, bool inclusive) {
    const std::uint64_t generation = generation_;
    for (const AnimationEvent& e : clip.events) {
        const bool due = inclusive ? e.time >= from && e.time <= to : e.time > from && e.time <= to;
        if (!due || !e.action) continue;
        e.action();
        // The event may have switched the state or switched this object off.
        if (generation != generation_ || !alive() || !gameObject().activeInHierarchy())
            return false;
    }
    return true;
}

void Animator::Advance(float seconds) {
    const AnimationClip* clip = Current();
    // A zero or negative step leaves before includeStart_ is used up, so start events survive a
    // pause.
    if (!clip || finished_ || seconds <= 0.f) return;
    const bool inclusive = includeStart_;
    // Cleared before any event runs: an action calling Play sets it again, and clearing it later
    // would lose the new state's start events.
    includeStart_ = false;
    // A looping clip of no length goes this way too, because subtracting 0 below would never bring
    // `to` under the length.
    if (!clip->loop || clip->length <= 0.f) {
        const float to = std::min(time_ + seconds, clip->length);
        if (!FireEvents(*clip, time_, to, inclusive)) return;
        time_ = to;
        finished_ = time_ >= clip->length;
        Apply();
        return;
    }
    float from = time_;
    float to = time_ + seconds;
    bool fromInclusive = inclusive;
    // With length 1, time_ 0.75 and a step of 1.5, `to` is 2.25: events fire over 0.75 to 1, 0 to
    // 1 and 0 to 0.25, leaving time_ at 0.25 and loops_ up by 2. Each new cycle includes its
    // start, so events at 0 are not missed.
    for (int cycle = 0;; ++cycle) {
        if (!FireEvents(*clip, from, std::min(to, clip->length), fromInclusive)) return;
        if (to < clip->length) break;
        to -= clip->length;
        ++loops_;
        from = 0.f;
        fromInclusive = true;
        if (cycle >= kMaxLoopsPerStep) {  // a frame far longer than the clip: skip ahead
            to = std::fmod(to, clip->length);
            break;
        }
    }
    time_ = to;
    Apply();
}

void Animator::Apply() {
    const AnimationClip* clip = Current();
    if (!clip) return;
    for (const AnimationTrack& track : clip->tracks) {
        // Looked up on every Apply, not cached; a track whose path finds no object is skipped.
        SceneObject* target = Target(track.path);
        if (!target) continue;
        float v[4] = {0.f, 0.f, 0.f, 0.f};
        track.Sample(time_, v);
        Write(*target, track.property, v);
    }
}

void Animator::Write(SceneObject& target, AnimatedProperty property, const float (&v)[4]) {
    const bool known = std::any_of(rest_.begin(), rest_.end(), [&](const Rest& r) {
        return r.object.get() == &target && r.property == property;
    });
    // Saved only once per object and property, or Reset would restore an animated value. Read
    // fails for a colour without a ColorTarget, and then nothing is saved.
    if (!known) {
        Rest r{Ref<SceneObject>(target), property, {}};
        if (Read(target, property, r.value)) rest_.push_back(r);
    }
    switch (property) {
        case AnimatedProperty::Position: {
            // Tracks carry only x and y, so the object's own z is kept.
            const Vec3 p = target.localPosition();
            target.SetLocalPosition({v[0], v[1], p.z});
            break;
        }
        case AnimatedProperty::Scale: {
            const Vec3 s = target.localScale();
            target.SetLocalScale({v[0], v[1], s.z});
            break;
        }
        case AnimatedProperty::Rotation:
            target.SetLocalRotation(v[0]);
            break;
        case AnimatedProperty::Active:
            target.SetActive(v[0] > 0.5f);
            break;
        case AnimatedProperty::Color:
            if (ColorTarget* t = ColorOf(target)) t->SetColor({v[0], v[1], v[2], v[3]});
            break;
    }
}

}  // namespace dw
