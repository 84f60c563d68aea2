#include "platform/audio/AudioListener.h"

namespace dw {
namespace {

// One listener per application, as on every platform the game runs on.
float& Volume() {
    static float volume = 1.f;
    return volume;
}

}  // namespace

float AudioListener::volume() {
    return Volume();
}

void AudioListener::SetVolume(float v) {
    Volume() = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}

}  // namespace dw
