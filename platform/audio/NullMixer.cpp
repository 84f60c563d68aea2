/*
 * Keeps voices in a map from id to state and makes no sound: Play adds an entry, Stop erases it,
 * and the per-voice setters change the entry they find and ignore ids that are gone. Group volumes
 * are stored apart from the voices and multiplied in only when MixedVolume is read.
 */
#include "platform/audio/NullMixer.h"

#include <algorithm>

namespace dw {

VoiceId NullMixer::Play(const AudioClip& clip, bool loop, float volume) {
    ++plays_;
    // Ids count up from 1 and are not reused, so 0 stays free to mean no voice.
    const VoiceId id{next_++};
    voices_[id.id] = Voice{&clip, loop, std::clamp(volume, 0.f, 1.f), false};
    return id;
}

void NullMixer::Stop(VoiceId voice) {
    voices_.erase(voice.id);
}

void NullMixer::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice.id); it != voices_.end())
        it->second.volume = std::clamp(volume, 0.f, 1.f);
}

void NullMixer::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice.id); it != voices_.end()) it->second.paused = paused;
}

void NullMixer::SetGroup(VoiceId voice, AudioGroup group) {
    if (auto it = voices_.find(voice.id); it != voices_.end()) it->second.group = group;
}

void NullMixer::SetGroupVolume(AudioGroup group, float volume) {
    groups_[Index(group)] = std::clamp(volume, 0.f, 1.f);
}

float NullMixer::MixedVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume * groupVolume(v->group) : 0.f;
}

void NullMixer::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.f, 1.f);
}

const NullMixer::Voice* NullMixer::Find(VoiceId voice) const {
    auto it = voices_.find(voice.id);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace dw
