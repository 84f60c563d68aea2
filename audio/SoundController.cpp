#include "audio/SoundController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace dw {

Ref<SoundController> SoundController::_instance;

void SoundController::Awake() {
    if (_instance && _instance.get() != this) {
        // The copy the menu scene brings when it is loaded again.
        engine().Destroy(&gameObject());
        return;
    }
    _instance = this;
    if (!gameObject().parent()) engine().DontDestroyOnLoad(gameObject());
}

void SoundController::PlaySound(AudioSource* audioSource) {
    if (audioSource) audioSource->Play();
}

void SoundController::StopSound(AudioSource* audioSource) {
    if (audioSource) audioSource->Stop();
}

Sequence SoundController::FadeOut(AudioSource* audioSource, float speed, float minVolume) {
    fadeIn = false;
    fadeOut = true;
    Ref<AudioSource> source(audioSource);
    if (!source) co_return;
    float v = source->volume();
    while (v > minVolume && fadeOut) {
        if (!source) co_return;
        v -= speed;
        source->SetVolume(v);
        if (source->volume() <= 0.f) source->Stop();
        co_await WaitSeconds(0.1);
    }
}

}  // namespace dw
