/*
 * Holds the global and group volumes in one shared state and passes them to the current mixer. The
 * state outlives any mixer, so volumes set while there is none are kept and applied when SetMixer
 * installs one.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/Mixer.h"

namespace dw {
namespace {

// The listener is the engine's audio singleton; these are its two fields.
struct ListenerState {
    Mixer* mixer = nullptr;
    float volume = 1.f;
    float groups[2] = {1.f, 1.f};
};

// Slot of a group in the volume array: music is 1, anything else 0.
int Index(AudioGroup group) {
    return group == AudioGroup::Music ? 1 : 0;
}

// Created at the first call, so it is ready even for code that runs during static initialisation.
ListenerState& State() {
    static ListenerState state;
    return state;
}

}  // namespace

void AudioListener::SetMixer(Mixer* mixer) {
    State().mixer = mixer;
    if (!mixer) return;
    // A new mixer knows nothing of the earlier settings, so all of them are applied again.
    mixer->SetMasterVolume(State().volume);
    for (AudioGroup g : {AudioGroup::Effects, AudioGroup::Music})
        mixer->SetGroupVolume(g, State().groups[Index(g)]);
}

Mixer* AudioListener::mixer() {
    return State().mixer;
}

void AudioListener::SetVolume(float volume) {
    State().volume = std::clamp(volume, 0.f, 1.f);
    if (Mixer* m = State().mixer) m->SetMasterVolume(State().volume);
}

float AudioListener::volume() {
    return State().volume;
}

void AudioListener::SetGroupVolume(AudioGroup group, float volume) {
    State().groups[Index(group)] = std::clamp(volume, 0.f, 1.f);
    if (Mixer* m = State().mixer) m->SetGroupVolume(group, State().groups[Index(group)]);
}

float AudioListener::groupVolume(AudioGroup group) {
    return State().groups[Index(group)];
}

}  // namespace dw
