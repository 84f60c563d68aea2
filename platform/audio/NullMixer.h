#pragma once
// The mixer without a sound device: voices and volumes are tracked exactly as the SDL
// mixer would hold them, so the game and its tests see the same state headless. One-shot
// voices end when their source says so (the source follows the clip's length in real time).

#include <map>

#include "platform/audio/Mixer.h"

namespace dw {

class NullMixer : public Mixer {
  public:
    VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override { return voices_.count(voice.id) > 0; }
    void SetGroup(VoiceId voice, AudioGroup group) override;
    void SetGroupVolume(AudioGroup group, float volume) override;
    float groupVolume(AudioGroup group) const override { return groups_[Index(group)]; }
    void SetMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }
    int activeVoices() const override { return static_cast<int>(voices_.size()); }

    struct Voice {
        const AudioClip* clip = nullptr;
        bool loop = false;
        float volume = 1.f;
        bool paused = false;
        AudioGroup group = AudioGroup::Effects;
    };
    /// The voice's state, or nullptr once it ended.
    const Voice* Find(VoiceId voice) const;
    /// Voices started since the mixer was made.
    int playCount() const { return plays_; }

    /// What the voice would sound at before the master volume: its own volume times its
    /// group's; 0 once it ended.
    float MixedVolume(VoiceId voice) const;

  private:
    static int Index(AudioGroup group) { return group == AudioGroup::Music ? 1 : 0; }
    std::map<std::uint64_t, Voice> voices_;
    std::uint64_t next_ = 1;
    float master_ = 1.f;
    float groups_[2] = {1.f, 1.f};
    int plays_ = 0;
};

}  // namespace dw
