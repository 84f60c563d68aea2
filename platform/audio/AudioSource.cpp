/*
 * Plays a clip as one voice of the shared mixer and keeps its own clock, so a one-shot ends on
 * time even without a mixer. Play picks the clip or its resampled copy, drops the old voice and
 * starts a new one; Update advances the clock and calls Stop at the end. Later calls on the voice
 * go through LiveMixer, so a voice id is not used on a mixer that did not issue it.
 */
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
    // Clamping would let NaN through, so it is tested first.
    volume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    if (Mixer* m = LiveMixer()) m->SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.f : std::clamp(pitch, 0.5f, 2.f);
}

const AudioClip* AudioSource::playedClip() {
    if (!clip) return nullptr;
    // Whole hundredths make the cache key exact: 1.004 rounds to 100 and uses the clip itself,
    // 1.25 gives 125.
    const int hundredths = static_cast<int>(std::lround(pitch_ * 100.f));
    if (hundredths == 100) return clip;
    for (const PitchedClip& p : pitched_)
        if (p.from == clip && p.hundredths == hundredths) return p.clip.get();
    // Age counts from when a copy was made; playing it again does not renew it.
    if (pitched_.size() >= kMaxPitchedClips) {
        // The oldest copy goes; the mixer lets go of it first.
        Stop();
        if (Mixer* m = AudioListener::mixer()) m->Unload(*pitched_.front().clip);
        pitched_.erase(pitched_.begin());
    }
    auto copy = std::make_unique<AudioClip>(Resampled(*clip, hundredths / 100.f));
    pitched_.push_back({clip, hundredths, std::move(copy)});
    // The clip is held by pointer, so its address survives growth of the list, until the copy is
    // dropped here or in OnDestroy.
    return pitched_.back().clip.get();
}

// The mixer must stop and unload the copies before clear frees their samples.
void AudioSource::OnDestroy() {
    Stop();
    if (Mixer* m = AudioListener::mixer())
        for (const PitchedClip& p : pitched_) m->Unload(*p.clip);
    pitched_.clear();
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    // Fetched before the state below is set, because playedClip may itself call Stop, which resets
    // it.
    const AudioClip* sound = playedClip();
    Stop();
    sounding_ = sound;
    voiceMixer_ = AudioListener::mixer();
    if (voiceMixer_) {
        voice_ = voiceMixer_->Play(*sound, loop, volume_);
        if (group != AudioGroup::Effects) voiceMixer_->SetGroup(voice_, group);
    }
    playing_ = true;
    paused_ = false;
    elapsed_ = 0.0;
    startFrame_ = engine().time().frameCount;
    // A sound started while the application is paused begins held.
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

// Either pause holds the voice, so resuming the application does not release a sound that Pause
// stopped.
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
    if (!playing_ || paused_ || appPaused_ || !clip || !sounding_) return;
    const Time& t = engine().time();
    if (t.frameCount == startFrame_) return;  // it started during this frame
    // Unscaled time, so slowing or freezing the game clock does not stretch a sound's length.
    elapsed_ += t.unscaledDeltaTime;
    const double length = sounding_->Seconds();
    if (loop) {
        // Wraps the position: 2.1 seconds into a 2 second loop becomes 0.1. An empty clip is left
        // out because fmod by 0 gives NaN.
        if (length > 0.0) elapsed_ = std::fmod(elapsed_, length);
        return;
    }
    if (elapsed_ >= length) Stop();
}

}  // namespace dw
