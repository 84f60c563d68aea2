#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/Mixer.h"

namespace dw {
namespace {

// The listener is the engine's audio singleton; these are its two fields.
struct ListenerState {
    Mixer* mixer = nullptr;
    float volume = 1.f;
};

ListenerState& State() {
    static ListenerState state;
    return state;
}

}  // namespace

void AudioListener::SetMixer(Mixer* mixer) {
    State().mixer = mixer;
    if (mixer) mixer->SetMasterVolume(State().volume);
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

}  // namespace dw
