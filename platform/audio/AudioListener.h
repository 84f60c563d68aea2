#pragma once
// The global listener volume every audio source is heard through (0 silent, 1 full):
// the game's sound on/off switch acts here.

namespace dw {

class AudioListener {
  public:
    static float volume();
    /// Clamped to 0..1.
    static void SetVolume(float v);
};

}  // namespace dw
