#pragma once
// A sound on a scene object: play from the start, stop, and a volume clamped to 0..1.
// Only the state the game reads and writes so far; the mixer behind it comes with the
// audio backend.

#include "platform/core/Component.h"

namespace dw {

class AudioSource : public Component {
  public:
    bool loop = false;

    /// Starts from the beginning (again, when already playing).
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    float volume() const { return volume_; }
    /// Clamped to 0..1.
    void SetVolume(float v) { volume_ = v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

  private:
    bool playing_ = false;
    float volume_ = 1.f;
};

}  // namespace dw
