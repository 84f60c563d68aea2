/*
 * Builds clips from keyframes and evaluates one track at a given moment. The track builders each
 * pack their values into the four floats of a key and finish in AddTrack, which sorts the keys.
 * Sample's binary search relies on that order, so keys put into a track directly must already be
 * sorted by time.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>

namespace dw {

void AnimationTrack::Sample(float t, float (&out)[4]) const {
    if (keys.empty()) return;
    auto copy = [&out](const AnimationKey& k) { std::copy(k.value, k.value + 4, out); };
    if (t <= keys.front().time) return copy(keys.front());
    if (t >= keys.back().time) return copy(keys.back());
    // The two returns above leave t strictly between the first and last key, so both next - 1 and
    // next exist. With keys at 0, 1 and 3, t = 1.5 picks the keys at 1 and 3 and f becomes 0.25.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float v, const AnimationKey& k) { return v < k.time; });
    const AnimationKey& a = *(next - 1);
    const AnimationKey& b = *next;
    if (property == AnimatedProperty::Active) return copy(a);
    const float span = b.time - a.time;
    const float f = span > 0.f ? (t - a.time) / span : 1.f;
    for (int i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
}

AnimationClip& AnimationClip::AddTrack(AnimationTrack track) {
    // Stable, so two keys at one time in mid-track keep the order given and make a jump: from that
    // time on Sample starts from the second.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    tracks.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::Position(std::string path, std::vector<std::pair<float, Vec2>> keys) {
    AnimationTrack t{std::move(path), AnimatedProperty::Position, {}};
    for (auto& [time, v] : keys) t.keys.push_back({time, {v.x, v.y, 0.f, 0.f}});
    return AddTrack(std::move(t));
}

AnimationClip& AnimationClip::Scale(std::string path, std::vector<std::pair<float, Vec2>> keys) {
    AnimationTrack t{std::move(path), AnimatedProperty::Scale, {}};
    for (auto& [time, v] : keys) t.keys.push_back({time, {v.x, v.y, 0.f, 0.f}});
    return AddTrack(std::move(t));
}

AnimationClip& AnimationClip::Rotation(std::string path,
                                       std::vector<std::pair<float, float>> keys) {
    AnimationTrack t{std::move(path), AnimatedProperty::Rotation, {}};
    for (auto& [time, v] : keys) t.keys.push_back({time, {v, 0.f, 0.f, 0.f}});
    return AddTrack(std::move(t));
}

AnimationClip& AnimationClip::Tint(std::string path, std::vector<std::pair<float, Color>> keys) {
    AnimationTrack t{std::move(path), AnimatedProperty::Color, {}};
    for (auto& [time, c] : keys) t.keys.push_back({time, {c.r, c.g, c.b, c.a}});
    return AddTrack(std::move(t));
}

AnimationClip& AnimationClip::Active(std::string path, std::vector<std::pair<float, bool>> keys) {
    AnimationTrack t{std::move(path), AnimatedProperty::Active, {}};
    for (auto& [time, on] : keys) t.keys.push_back({time, {on ? 1.f : 0.f, 0.f, 0.f, 0.f}});
    return AddTrack(std::move(t));
}

AnimationClip& AnimationClip::Event(float time, std::function<void()> action) {
    // Inserts after events of the same time, so they run in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float v, const AnimationEvent& e) { return v < e.time; });
    events.insert(at, {time, std::move(action)});
    return *this;
}

}  // namespace dw
