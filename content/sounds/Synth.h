#pragma once
// Small synthesiser the game's sounds are made with: table oscillators, envelopes,
// noise and filters, writing into float buffers at 44.1 kHz mono.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dw::synth {

constexpr int kRate = 44100;

using Buffer = std::vector<float>;

/// Sine of `cycles` (1.0 = one full turn), from a table: fast enough for whole songs.
float Sine(float cycles);
/// Frequency of MIDI note `note` (69 = A 440 Hz).
float Midi(float note);
/// Frames for `seconds`.
inline size_t Frames(float seconds) {
    return size_t(seconds * float(kRate) + 0.5f);
}

/// Attack-decay-sustain-release gain at time t of a note held for `held` seconds.
struct Adsr {
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
    float At(float t, float held) const;
    float Length(float held) const { return held + release; }
};

/// One partial of a tone: frequency multiple and level.
struct Partial {
    float ratio, level;
};

/// Deterministic white noise in -1..1.
class Noise {
  public:
    explicit Noise(uint32_t seed = 1) : state_(seed ? seed : 1) {}
    float Next();

  private:
    uint32_t state_;
};

/// Two-pole filter (RBJ biquad).
class Biquad {
  public:
    static Biquad LowPass(float hz, float q = 0.707f);
    static Biquad HighPass(float hz, float q = 0.707f);
    static Biquad BandPass(float hz, float q);
    float Process(float x);

  private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Adds a tone of `partials` at `hz` starting at frame `at`, shaped by `env` over `held`
/// seconds, with optional vibrato. With `wrap` the tail past the buffer's end continues
/// at its start, so loops have no seam.
struct ToneSpec {
    float hz = 440;
    float held = 0.2f;
    float gain = 0.5f;
    Adsr env;
    std::vector<Partial> partials = {{1, 1}};
    float vibratoHz = 0, vibratoDepth = 0;  ///< depth in semitones
    float glide = 0;                        ///< pitch change over the note, semitones
};
void AddTone(Buffer& out, size_t at, const ToneSpec& tone, bool wrap = false);

/// A plucked string (Karplus-Strong): warm, decaying.
void AddPluck(Buffer& out, size_t at, float hz, float seconds, float gain, uint32_t seed,
              bool wrap = false);

/// Drum voices.
void AddKick(Buffer& out, size_t at, float gain, bool wrap = false);
void AddSnare(Buffer& out, size_t at, float gain, uint32_t seed, bool wrap = false);
void AddHat(Buffer& out, size_t at, float gain, uint32_t seed, bool wrap = false);

/// Runs `filter` over the buffer as if it repeated forever, so a looped buffer's filtered
/// version joins at the seam.
template <typename Filter>
void FilterLooped(Buffer& buf, Filter filter) {
    for (float v : buf) filter.Process(v);  // settle the state on one pass
    for (float& v : buf) v = filter.Process(v);
}

/// Short fades at both ends against clicks (one-shot sounds).
void FadeEdges(Buffer& buf, float inSeconds, float outSeconds);

}  // namespace dw::synth
