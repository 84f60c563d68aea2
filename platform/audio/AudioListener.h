#pragma once
// The ear of the game: the one mixer every audio source plays through and the global
// volume over all of them (the game's sound on/off setting sets it to 1 or 0).

#include "platform/audio/Mixer.h"

namespace dw {

class AudioListener {
  public:
    /// The mixer sources play through; not owned, and must outlive its use (set nullptr
    /// before destroying it). Without one, sources keep their state and stay silent.
    static void SetMixer(Mixer* mixer);
    static Mixer* mixer();

    /// Global volume, clamped to 0..1; applied to the mixer's master volume.
    static void SetVolume(float volume);
    static float volume();

    /// The player's loudness of one group (music, effects), clamped to 0..1; applied to
    /// the mixer's group volume, under the global volume.
    static void SetGroupVolume(AudioGroup group, float volume);
    static float groupVolume(AudioGroup group);
};

}  // namespace dw
