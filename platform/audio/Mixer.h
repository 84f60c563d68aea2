#pragma once
// What plays the sounds: voices started from clips, each with its own volume, under one
// master volume. The SDL_mixer one makes sound; the null one (headless, tests, no sound
// device) keeps the same state without a device.

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace dw {

/// What a voice plays, for the player's two loudness options.
enum class AudioGroup { Effects, Music };

struct VoiceId {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const VoiceId&) const = default;
};

class Mixer {
  public:
    virtual ~Mixer() = default;

    /// Starts `clip` from its first sample at `volume` (0..1); looping repeats it until
    /// stopped. The clip is not owned: it must stay alive and unchanged while the mixer
    /// may play it (the game's sound library lives as long as the application), or be
    /// handed to Unload before it goes.
    virtual VoiceId Play(const AudioClip& clip, bool loop, float volume) = 0;
    /// Stops the clip's voices and forgets what was prepared from it.
    virtual void Unload(const AudioClip& clip) { (void)clip; }
    /// Ends a voice; unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    /// Still sounding (or paused) as far as the mixer knows.
    virtual bool IsPlaying(VoiceId voice) const = 0;

    /// Puts a voice in a group (voices start among the effects); unknown voices are ignored.
    virtual void SetGroup(VoiceId voice, AudioGroup group) = 0;
    /// Scales every voice of the group, 0..1, over each voice's own volume and under the
    /// master volume.
    virtual void SetGroupVolume(AudioGroup group, float volume) = 0;
    virtual float groupVolume(AudioGroup group) const = 0;

    /// Scales every voice, 0..1.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
    /// Voices started and not yet stopped or finished.
    virtual int activeVoices() const = 0;
};

}  // namespace dw
