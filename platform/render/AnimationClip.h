#pragma once
// A named animation: keyframes on the local position, scale, rotation, colour and active
// state of an object or of its children (by path), interpolated linearly, and events that
// run at marked moments.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Vec.h"

namespace dw {

enum class AnimatedProperty { Position, Scale, Rotation, Color, Active };

struct AnimationKey {
    float time = 0.f;
    float value[4] = {0.f, 0.f, 0.f, 0.f};
};

struct AnimationTrack {
    /// "" is the animator's own object; otherwise a child path such as "Lights/Red".
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  ///< sorted by time

    /// The value at `t`: linear between keys (a step for Active), held before the first
    /// key and after the last.
    void Sample(float t, float (&out)[4]) const;
};

struct AnimationEvent {
    float time = 0.f;
    std::function<void()> action;
};

class AnimationClip {
  public:
    AnimationClip(std::string clipName, float clipLength, bool loops = false)
        : name(std::move(clipName)), length(clipLength), loop(loops) {}

    std::string name;
    /// Seconds; a looping clip starts over after this long.
    float length;
    bool loop;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  ///< sorted by time

    // Builders; keys are (time, value) pairs in any order.
    AnimationClip& Position(std::string path, std::vector<std::pair<float, Vec2>> keys);
    AnimationClip& Scale(std::string path, std::vector<std::pair<float, Vec2>> keys);
    AnimationClip& Rotation(std::string path, std::vector<std::pair<float, float>> keys);
    /// Colour of the target's SpriteRenderer or UI picture (any ColorTarget).
    AnimationClip& Tint(std::string path, std::vector<std::pair<float, Color>> keys);
    AnimationClip& Active(std::string path, std::vector<std::pair<float, bool>> keys);
    /// Runs `action` once each time playback reaches `time`.
    AnimationClip& Event(float time, std::function<void()> action);

  private:
    AnimationClip& AddTrack(AnimationTrack track);
};

}  // namespace dw
