#pragma once
// The one holder of the game's audio sources. It lives on the menu scene's object tagged
// "SoundController", survives scene loads, and a later copy of it destroys itself. Other
// behaviours play and stop its sources, or take a fade sequence and run it on their own
// object (so the fade ends with that object). So far only what the menu uses.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class AudioSource;

class SoundController : public Behaviour {
  public:
    // Authored sources.
    Ref<AudioSource> buttonSound;
    Ref<AudioSource> menuSound;
    Ref<AudioSource> worldOneMusic;

    static Ref<SoundController> _instance;
    /// The live instance, or nullptr before the first one exists.
    static SoundController* Instance() { return _instance.get(); }

    /// The most recent fade sets its own direction and ends the other's sequences.
    bool fadeIn = false;
    bool fadeOut = false;

    void Awake() override;

    /// Plays from the start; nothing when the source is missing.
    void PlaySound(AudioSource* audioSource);
    void StopSound(AudioSource* audioSource);
    /// Lowers the volume by `speed` every 0.1 s of game time down to `minVolume`,
    /// stopping the source once silent. Start it on the caller's object.
    Sequence FadeOut(AudioSource* audioSource, float speed, float minVolume);
};

}  // namespace dw
