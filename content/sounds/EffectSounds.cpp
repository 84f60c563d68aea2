/*
 * Synthesises the short effects and the engine loop as float samples at kRate. Each function
 * allocates silence of the final length, then sums tones and noise into it, or writes a formula
 * sample by sample, and returns the buffer by value. Noise seeds are fixed, so a sound comes out
 * the same on each call. Where edges are faded, that step comes last so it covers the layers mixed
 * before it. SoundLibrary later scales the peaks, so gains here matter mainly as a balance between
 * layers.
 */
#include "content/sounds/EffectSounds.h"

#include <cmath>

namespace dw::sounds {
namespace {

using synth::Adsr;
using synth::Biquad;
using synth::Buffer;
using synth::Frames;
using synth::kRate;
using synth::Noise;
using synth::Sine;
using synth::ToneSpec;

constexpr float kPi = 3.14159265358979f;

Buffer Silence(float seconds) {
    return Buffer(Frames(seconds), 0.f);
}

}  // namespace

Buffer Engine() {
    // Every frequency is a whole multiple of 0.5 Hz, so the 2 s buffer repeats exactly.
    const float seconds = 2.f;
    Buffer out = Silence(seconds);
    const float firing = 46.f;
    // Starting offsets in cycles, one per harmonic, so that the eight sines do not all rise from
    // zero together.
    const float phases[] = {0.f, 0.31f, 0.72f, 0.15f, 0.55f, 0.9f, 0.4f, 0.05f};
    Buffer noise(out.size());
    Noise n(7);
    for (float& v : noise) v = n.Next();
    synth::FilterLooped(noise, Biquad::LowPass(260, 0.9f));
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / kRate;
        float v = 0;
        for (int h = 1; h <= 8; ++h)
            v += Sine(firing * h * t + phases[h - 1]) / std::pow(float(h), 1.3f);
        // Slow unevenness between 0.66 and 1.34. In 2 s the two sines make 23 and 6 whole cycles,
        // so they meet the loop point cleanly; a rate such as 11.3 Hz would not.
        float lump = 1.f + 0.22f * Sine(11.5f * t) + 0.12f * Sine(3.f * t + 0.2f);
        // Runs from 0 to 1 once per firing cycle. It is squared below, so noise comes in bursts:
        // at 0.5 only a quarter of it passes.
        float pulse = 0.5f + 0.5f * Sine(firing * t);
        v = v * lump + 1.6f * noise[i] * pulse * pulse;
        out[i] = std::tanh(v * 0.9f);
    }
    // The saturation leaves an offset; removing the mean keeps the loop exact.
    double mean = 0;
    for (float v : out) mean += v;
    mean /= double(out.size());
    for (float& v : out) v -= float(mean);
    // Filtering after tanh also softens the harmonics that the saturation adds.
    synth::FilterLooped(out, Biquad::LowPass(900, 0.7f));
    return out;
}

Buffer Coin() {
    Buffer out = Silence(0.45f);
    ToneSpec a;
    a.hz = synth::Midi(83);  // B5
    a.held = 0.06f;
    a.gain = 0.5f;
    a.env = {0.002f, 0.05f, 0.6f, 0.04f};
    a.partials = {{1, 1}, {2, 0.25f}, {3, 0.08f}};
    synth::AddTone(out, 0, a);
    ToneSpec b = a;
    b.hz = synth::Midi(88);  // E6
    b.held = 0.08f;
    b.env = {0.002f, 0.3f, 0.0f, 0.28f};
    // The second note enters at 0.07 s while the first is still releasing (until 0.10 s), and it
    // ends at 0.07 + 0.08 + 0.28 = 0.43 s, inside the 0.45 s buffer.
    synth::AddTone(out, Frames(0.07f), b);
    synth::FadeEdges(out, 0.001f, 0.02f);
    return out;
}

Buffer Checkpoint() {
    Buffer out = Silence(1.1f);
    const float notes[] = {72, 76, 79, 84};  // C E G C
    for (int i = 0; i < 4; ++i) {
        ToneSpec s;
        s.hz = synth::Midi(notes[i]);
        s.held = 0.05f;
        s.gain = i == 3 ? 0.45f : 0.35f;
        s.env = {0.003f, 0.5f, 0.0f, 0.5f};
        s.partials = {{1, 1}, {2, 0.4f}, {3.01f, 0.18f}, {4.2f, 0.07f}};
        // Notes start 85 ms apart and ring over one another. The last starts at 0.255 s and ends
        // at 0.805 s, so a longer release still has some room before 1.1 s.
        synth::AddTone(out, Frames(0.085f * float(i)), s);
    }
    synth::FadeEdges(out, 0.001f, 0.05f);
    return out;
}

Buffer Crash() {
    Buffer out = Silence(1.0f);
    synth::AddKick(out, 0, 1.0f);
    Noise n(3);
    Biquad low = Biquad::LowPass(1400, 0.8f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / kRate;
        out[i] += low.Process(n.Next()) * 0.9f * std::exp(-t * 5.f) * std::min(1.f, t * 400.f);
    }
    // A metallic clank and a few bits of debris.
    ToneSpec clank;
    clank.hz = 410;
    clank.held = 0.02f;
    clank.gain = 0.3f;
    clank.env = {0.001f, 0.25f, 0.f, 0.25f};
    // Ratios that are not whole numbers keep the partials from fusing into one musical pitch,
    // which is what makes it sound like struck metal.
    clank.partials = {{1, 1}, {2.76f, 0.6f}, {5.4f, 0.35f}};
    synth::AddTone(out, Frames(0.01f), clank);
    for (int k = 0; k < 4; ++k) {
        ToneSpec tick = clank;
        tick.hz = 900.f + 260.f * float(k);
        tick.gain = 0.1f;
        tick.env = {0.001f, 0.04f, 0.f, 0.04f};
        synth::AddTone(out, Frames(0.18f + 0.11f * float(k)), tick);
    }
    synth::FadeEdges(out, 0.001f, 0.1f);
    return out;
}

Buffer StartBeep(bool high) {
    const float held = high ? 0.5f : 0.22f;
    // The extra 0.1 s holds the 0.06 s release. The envelope itself starts and ends at zero, so no
    // edge fade is needed.
    Buffer out = Silence(held + 0.1f);
    ToneSpec s;
    s.hz = high ? 880.f : 440.f;
    s.held = held;
    s.gain = 0.5f;
    s.env = {0.005f, 0.05f, 0.8f, 0.06f};
    s.partials = {{1, 1}, {3, 0.22f}, {5, 0.08f}};  // a soft square
    synth::AddTone(out, 0, s);
    return out;
}

Buffer Click() {
    Buffer out = Silence(0.05f);
    ToneSpec s;
    s.hz = 1500;
    s.held = 0.004f;
    s.gain = 0.6f;
    s.env = {0.0005f, 0.01f, 0.2f, 0.03f};
    s.partials = {{1, 1}, {1.5f, 0.3f}};
    synth::AddTone(out, 0, s);
    Noise n(9);
    for (size_t i = 0; i < Frames(0.004f); ++i)
        out[i] += n.Next() * 0.15f * (1.f - float(i) / Frames(0.004f));
    synth::FadeEdges(out, 0.0005f, 0.01f);
    return out;
}

Buffer Shock(int variant) {
    const float top[] = {120, 95, 140, 105};
    const float length[] = {0.22f, 0.3f, 0.18f, 0.26f};
    // The double remainder also brings negative variants into 0..3: -1 gives 3, and 5 gives 1.
    const int v = ((variant % 4) + 4) % 4;
    Buffer out = Silence(length[v] + 0.05f);
    float phase = 0;
    Noise n(uint32_t(21 + v));
    Biquad thud = Biquad::LowPass(380, 0.8f);
    Biquad rattle = Biquad::BandPass(900.f + 150.f * float(v), 3.f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / kRate;
        float hz = 42.f + (top[v] - 42.f) * std::exp(-t * 22.f);
        // The pitch falls from top[v] towards 42 Hz, so phase is accumulated per sample; Sine(hz *
        // t) would give the wrong pitch while hz changes.
        phase += hz / kRate;
        // Scaled by the variant's length, so each one has decayed to e^-4, about 2 %, when t
        // reaches length[v].
        float env = std::exp(-t * (4.f / length[v])) * std::min(1.f, t * 600.f);
        float x = n.Next();
        out[i] = env * (Sine(phase) + 0.35f * thud.Process(x)) +
                 0.12f * rattle.Process(x) * std::exp(-t * 30.f);
    }
    synth::FadeEdges(out, 0.001f, 0.03f);
    return out;
}

Buffer StartLevel() {
    Buffer out = Silence(0.9f);
    Noise n(5);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / kRate;
        float u = t / 0.9f;
        phase += (220.f + 440.f * u) / kRate;
        // Half a sine: silent at both ends and loudest at 0.45 s, while the pitch climbs from 220
        // to 660 Hz.
        float env = std::sin(kPi * u);
        out[i] = env * (0.5f * Sine(phase) + 0.2f * Sine(phase * 2.f) + 0.15f * n.Next() * u);
    }
    Biquad low = Biquad::LowPass(3000, 0.7f);
    for (float& x : out) x = low.Process(x);
    synth::FadeEdges(out, 0.01f, 0.05f);
    return out;
}

}  // namespace dw::sounds
