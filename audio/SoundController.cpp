/*
 * Keeps one controller across scene loads and runs volume fades as coroutines. Both fade flags
 * belong to the controller, not to a source, so starting a fade ends a running opposite one at its
 * next check, even on another source. Fades in the same direction do not cancel each other.
 */
#include "audio/SoundController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace dw {

Ref<SoundController> SoundController::_instance;

namespace {
constexpr double kFadeStep = 0.1;
}

void SoundController::Awake() {
    if (_instance && _instance.get() != this) {
        engine().Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

void SoundController::PlaySound(AudioSource* audioSource) {
    if (audioSource) audioSource->Play();
}

void SoundController::StopSound(AudioSource* audioSource) {
    if (audioSource) audioSource->Stop();
}

Sequence SoundController::FadeIn(AudioSource* audioSource, float speed, float maxVolume) {
    // The source and this controller may outlive the caller or not: hold them weakly.
    const Ref<AudioSource> source(audioSource);
    const Ref<SoundController> self(this);
    if (!source) co_return;
    self->fadeIn = true;
    self->fadeOut = false;
    float v = source->volume();
    // Only a silent source is started; an audible one rises from its current volume without
    // restarting. From 0 with speed 0.25 and maximum 1, the volume goes 0.25, 0.5, 0.75, 1.
    if (v <= 0.f) {
        v = speed;
        source->SetVolume(v);
        source->Play();
    }
    while (v < maxVolume && self && self->fadeIn && source) {
        v += speed;
        source->SetVolume(v);
        co_await WaitSeconds(kFadeStep);
    }
}

Sequence SoundController::FadeOut(AudioSource* audioSource, float speed, float minVolume) {
    const Ref<AudioSource> source(audioSource);
    const Ref<SoundController> self(this);
    if (!source) co_return;
    self->fadeIn = false;
    self->fadeOut = true;
    float v = source->volume();
    // Either object may be gone after a wait, so both are tested again before each step.
    while (v > minVolume && self && self->fadeOut && source) {
        v -= speed;
        source->SetVolume(v);
        if (source->volume() <= 0.f) source->Stop();
        co_await WaitSeconds(kFadeStep);
    }
}

}  // namespace dw
