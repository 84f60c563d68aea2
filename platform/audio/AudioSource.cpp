#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace dw {

Mixer* AudioSource::LiveMixer() const {
    // A voice from a mixer that has since been replaced is gone with it.
    Mixer* m = AudioListener::mixer();
    return m && m == voiceMixer_ ? m : nullptr;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    if (Mixer* m = LiveMixer()) m->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    Stop();
    voiceMixer_ = AudioListener::mixer();
    if (voiceMixer_) {
        voice_ = voiceMixer_->Play(*clip, loop, volume_);
        if (group != AudioGroup::Effects) voiceMixer_->SetGroup(voice_, group);
    }
    playing_ = true;
    paused_ = false;
    elapsed_ = 0.0;
    startFrame_ = engine().time().frameCount;
    ApplyPause();
}

void AudioSource::Stop() {
    if (Mixer* m = LiveMixer()) m->Stop(voice_);
    voice_ = {};
    voiceMixer_ = nullptr;
    playing_ = false;
    paused_ = false;
    elapsed_ = 0.0;
}

void AudioSource::Pause() {
    if (!playing_) return;
    paused_ = true;
    ApplyPause();
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    ApplyPause();
}

void AudioSource::ApplyPause() {
    if (Mixer* m = LiveMixer()) m->SetPaused(voice_, paused_ || appPaused_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnApplicationPause(bool paused) {
    appPaused_ = paused;
    ApplyPause();
}

void AudioSource::Update() {
    if (!playing_ || paused_ || appPaused_ || !clip) return;
    const Time& t = engine().time();
    if (t.frameCount == startFrame_) return;  // it started during this frame
    elapsed_ += t.unscaledDeltaTime;
    const double length = clip->Seconds();
    if (loop) {
        if (length > 0.0) elapsed_ = std::fmod(elapsed_, length);
        return;
    }
    if (elapsed_ >= length) Stop();
}

}  // namespace dw
