#pragma once
// The one holder of the game's audio sources: effects, engine, menu and level music. It
// lives on the main menu's object tagged "SoundController" and survives scene loads; other
// behaviours reach it through Instance(), play and stop its sources, and run its fades on
// their own objects so a fade ends with its caller.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class AudioSource;

class SoundController : public Behaviour {
  public:
    Ref<AudioSource> buttonSound;
    Ref<AudioSource> coinSound;
    Ref<AudioSource> checkpointSound;
    Ref<AudioSource> gameOverSound;
    Ref<AudioSource> startLevelSound;
    Ref<AudioSource> engineSound;
    Ref<AudioSource> menuSound;
    Ref<AudioSource> worldOneMusic;
    std::vector<Ref<AudioSource>> shockAbsorberSounds;
    std::vector<Ref<AudioSource>> semaphorSounds;
    /// The live instance; empty before the first one exists.
    static Ref<SoundController> _instance;
    /// Set by every fade-in when it starts; a fade-in continues only while it holds.
    bool fadeIn = false;
    /// Set by every fade-out when it starts; a fade-out continues only while it holds.
    bool fadeOut = false;

    static SoundController* Instance() { return _instance.get(); }

    /// The first instance keeps itself across scene loads; later copies destroy themselves.
    void Awake() override;

    /// Plays the source from its start; nothing when it is missing.
    void PlaySound(AudioSource* audioSource);
    void StopSound(AudioSource* audioSource);
    /// Raises the volume by `speed` every 0.1 s of game time up to `maxVolume`. The caller
    /// runs it on its own object.
    Sequence FadeIn(AudioSource* audioSource, float speed, float maxVolume);
    /// Lowers the volume by `speed` every 0.1 s of game time down to `minVolume`, stopping
    /// the source once it is silent.
    Sequence FadeOut(AudioSource* audioSource, float speed, float minVolume);
};

}  // namespace dw
