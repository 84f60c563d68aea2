#pragma once
// Sound through SDL_mixer. Clips become mixer chunks once (converted to the device's
// format) and play on channels; there are enough channels for the engine loop, the music
// and many effects at once, and more are added when every one is busy.

#include <map>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

struct Mix_Chunk;

namespace dw {

class SdlMixer : public Mixer {
  public:
    static constexpr int kChannels = 32;

    /// Opens the sound device. When there is none (no sound card, CI) it retries with
    /// SDL's dummy driver, which plays silently in real time; nullptr when that fails too.
    static std::unique_ptr<SdlMixer> Open();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
    void Unload(const AudioClip& clip) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetGroup(VoiceId voice, AudioGroup group) override;
    void SetGroupVolume(AudioGroup group, float volume) override;
    float groupVolume(AudioGroup group) const override { return groups_[Index(group)]; }
    void SetMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }
    int activeVoices() const override;

    /// The audio driver in use ("pulseaudio", "alsa", "dummy"...).
    const char* driver() const;
    int channels() const { return static_cast<int>(voiceOnChannel_.size()); }
    /// The volume SDL_mixer holds for the voice's channel (0..MIX_MAX_VOLUME), -1 when the
    /// voice is not playing.
    int channelVolume(VoiceId voice) const;

  private:
    SdlMixer();
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void HaltChunk(Mix_Chunk* chunk);
    int ChannelOf(VoiceId voice) const;
    static int Index(AudioGroup group) { return group == AudioGroup::Music ? 1 : 0; }
    /// Writes the channel's volume: its voice's own volume times its group's.
    void ApplyVolume(int channel);

    struct Loaded {
        // What the clip held when loaded: a different clip at the same address differs.
        const int16_t* samples = nullptr;
        size_t count = 0;
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const AudioClip*, Loaded> chunks_;
    // The voice each channel plays, so a stale id never stops a channel's next sound.
    std::vector<std::uint64_t> voiceOnChannel_;
    // Each channel's voice volume and group, for the group volumes.
    std::vector<float> channelOwnVolume_;
    std::vector<AudioGroup> channelGroup_;
    float groups_[2] = {1.f, 1.f};
    std::uint64_t next_ = 1;
    float master_ = 1.f;
};

/// The SDL mixer when a device (real or dummy) opens, else the null mixer; logs which.
std::unique_ptr<Mixer> OpenMixer();

}  // namespace dw
