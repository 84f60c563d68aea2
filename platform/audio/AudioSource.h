#pragma once
// A sound on a scene object: its clip, volume (clamped to 0..1 on every write), looping,
// and whether it starts by itself when the object wakes. Play starts the clip from the
// beginning (restarting it if it sounds already); a one-shot clip counts as playing until
// its length has passed in real time, with or without a sound device. Sources pause with
// the application and stop when their object is switched off or destroyed.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Behaviour.h"

namespace dw {

class AudioSource : public Behaviour {
  public:
    /// Not owned: the game's sound library keeps its clips for the whole run.
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;
    /// Which of the player's loudness options scales it (music or effects).
    AudioGroup group = AudioGroup::Effects;

    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Speed and pitch together: 1 as recorded, 2 an octave up (clamped to 0.5..2). Takes
    /// effect at the next Play; the source keeps a copy of its clip at each pitch it
    /// played (pitches are rounded to hundredths).
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    /// What Play starts: the clip itself at pitch 1, else its copy at the pitch.
    const AudioClip* playedClip();

    /// From the first sample; nothing without a clip or while the object is inactive.
    void Play();
    void Stop();
    /// Holds the sound where it is; UnPause carries on from there.
    void Pause();
    void UnPause();
    /// Sounding now: started, not stopped or paused, and (one-shot) not yet at its end.
    bool isPlaying() const { return playing_ && !paused_; }
    /// Seconds into the clip.
    float time() const { return static_cast<float>(elapsed_); }

    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override;

  private:
    Mixer* LiveMixer() const;
    void ApplyPause();

    struct PitchedClip {
        const AudioClip* from = nullptr;
        int hundredths = 100;
        std::unique_ptr<AudioClip> clip;
    };
    static constexpr std::size_t kMaxPitchedClips = 12;

    float volume_ = 1.f;
    float pitch_ = 1.f;
    const AudioClip* sounding_ = nullptr;  // what the voice plays
    std::vector<PitchedClip> pitched_;
    bool playing_ = false;
    bool paused_ = false;
    bool appPaused_ = false;
    double elapsed_ = 0.0;
    long long startFrame_ = -1;
    VoiceId voice_;
    Mixer* voiceMixer_ = nullptr;  // the mixer the voice lives in
};

}  // namespace dw
