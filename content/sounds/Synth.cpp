/*
 * Generates and shapes raw samples: oscillators, envelopes, noise, filters and the instruments
 * built from them. The Add functions compute one note frame by frame and sum it into the caller's
 * buffer through Put, which decides what happens to a tail that runs past the end. They never
 * resize the buffer, so its length must be chosen beforehand. Oscillators count phase in cycles,
 * not radians, and read a shared sine table. Filters and noise sources carry state from sample to
 * sample, so each signal needs its own object, fed in order.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dw::synth {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kTable = 4096;

// The extra last entry lets interpolation read index + 1 from slot 4095 without wrapping. The
// table is built on first use, which C++ makes thread-safe for a local static.
const std::array<float, kTable + 1>& SineTable() {
    static const std::array<float, kTable + 1> table = [] {
        std::array<float, kTable + 1> t{};
        for (int i = 0; i <= kTable; ++i) t[size_t(i)] = std::sin(2 * kPi * float(i) / kTable);
        return t;
    }();
    return table;
}

// Adds v at frame i, wrapping or dropping past the end.
inline void Put(Buffer& out, size_t i, float v, bool wrap) {
    // With wrap, frame 105 of a 100-frame buffer is added to frame 5, so a loop's tail sounds over
    // its start; without wrap it is dropped.
    if (i < out.size())
        out[i] += v;
    else if (wrap && !out.empty())
        out[i % out.size()] += v;
}

}  // namespace

float Sine(float cycles) {
    // floor rather than truncation keeps negative phases right: -0.25 becomes 0.75, table position
    // 3072, which gives -1.
    float f = cycles - std::floor(cycles);
    float pos = f * kTable;
    int i = int(pos);
    float frac = pos - float(i);
    const auto& t = SineTable();
    return t[size_t(i)] + (t[size_t(i) + 1] - t[size_t(i)]) * frac;
}

float Midi(float note) {
    // Note 69 is 440 Hz and each 12 steps double it, so 81 gives 880. Fractions of a step work
    // too.
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

float Adsr::At(float t, float held) const {
    if (t < 0) return 0;
    auto level = [&](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.f;
        u -= attack;
        // With a decay of 0 this test fails at once, so the division is never reached.
        if (u < decay) return 1.f + (sustain - 1.f) * (u / decay);
        return sustain;
    };
    if (t < held) return level(t);
    float r = t - held;
    if (r >= release) return 0;
    // Exponential-looking release from the level at the note's end.
    float k = 1.f - r / release;
    // Starting from level(held) avoids a jump when a note ends before its decay has. With attack
    // 0.01, decay 0.1, sustain 0.5 and held 0.06, the release starts at 0.75; halfway through it
    // is 0.75 * 0.25, about 0.19.
    return level(held) * k * k;
}

float Noise::Next() {
    // A xorshift generator: the state must not be zero, or it stays zero and the noise is silent.
    // The signed reading divided by 2^31 spans -1 to 1.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(int32_t(state_)) / 2147483648.f;
}

Biquad Biquad::LowPass(float hz, float q) {
    Biquad f;
    float w = 2 * kPi * hz / kRate, cs = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    // Coefficients are divided by a0 here so that Process need not do it. Constant input passes at
    // gain 1; hz should stay below half of kRate.
    f.b0_ = (1 - cs) / 2 / a0;
    f.b1_ = (1 - cs) / a0;
    f.b2_ = (1 - cs) / 2 / a0;
    f.a1_ = -2 * cs / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::HighPass(float hz, float q) {
    Biquad f;
    float w = 2 * kPi * hz / kRate, cs = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    // The three b values sum to zero, so a constant offset is removed. The a values match the
    // low-pass.
    f.b0_ = (1 + cs) / 2 / a0;
    f.b1_ = -(1 + cs) / a0;
    f.b2_ = (1 + cs) / 2 / a0;
    f.a1_ = -2 * cs / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::BandPass(float hz, float q) {
    Biquad f;
    float w = 2 * kPi * hz / kRate, cs = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    // Gain is 1 at hz itself and falls off on both sides, faster for a larger q.
    f.b0_ = alpha / a0;
    f.b1_ = 0;
    f.b2_ = -alpha / a0;
    f.a1_ = -2 * cs / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

float Biquad::Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must move first; setting x1_ before x2_ would lose a sample of history.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void AddTone(Buffer& out, size_t at, const ToneSpec& s, bool wrap) {
    const size_t n = Frames(s.env.Length(s.held));
    // One running phase per partial, in cycles. Adding steps instead of computing hz * t keeps the
    // wave continuous while the pitch bends.
    std::vector<float> phase(s.partials.size(), 0.f);
    const float dt = 1.f / kRate;
    const bool bends = s.glide != 0 || s.vibratoDepth > 0;
    const auto& table = SineTable();
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) * dt;
        float hz = s.hz;
        if (bends) {
            // The glide grows linearly to its full value at the end of the held part and stays
            // there through the release. The lower limit avoids dividing by zero for a note with
            // no hold.
            float semis = s.glide * std::min(1.f, t / std::max(s.held, 1e-3f));
            if (s.vibratoDepth > 0) semis += s.vibratoDepth * Sine(s.vibratoHz * t);
            // 2^(semis/12): a short series is exact enough for vibrato-sized bends.
            hz *= s.glide != 0 ? std::exp2(semis / 12.f)
                               : 1.f + semis * (0.0577623f + semis * 0.00166823f);
        }
        float v = 0;
        for (size_t k = 0; k < s.partials.size(); ++k) {
            // Phases stay in [0, 1): a direct table read, no floor needed.
            float pos = phase[k] * kTable;
            int idx = int(pos);
            float frac = pos - float(idx);
            v += s.partials[k].level *
                 (table[size_t(idx)] + (table[size_t(idx) + 1] - table[size_t(idx)]) * frac);
            phase[k] += hz * s.partials[k].ratio * dt;
            while (phase[k] >= 1.f) phase[k] -= 1.f;
        }
        Put(out, at + i, v * s.gain * s.env.At(t, s.held), wrap);
    }
}

void AddPluck(Buffer& out, size_t at, float hz, float seconds, float gain, uint32_t seed,
              bool wrap) {
    // The delay line's length sets the pitch: 440 Hz gives 44100 / 440, cut to 100 samples. At
    // least two are needed for averaging neighbours.
    const size_t period = std::max<size_t>(2, size_t(float(kRate) / hz));
    std::vector<float> line(period);
    Noise noise(seed);
    // A soft-edged burst makes a rounder tone than raw noise.
    float prev = 0;
    for (float& v : line) {
        prev = 0.5f * prev + 0.5f * noise.Next();
        v = prev;
    }
    const size_t n = Frames(seconds);
    size_t idx = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t next = (idx + 1) % period;
        float v = line[idx];
        // Each pass averages neighbours and loses 0.4 %, so high frequencies fade first, as on a
        // plucked string. Higher notes have shorter lines, pass more often and die away sooner.
        line[idx] = 0.996f * 0.5f * (line[idx] + line[next]);
        idx = next;
        // Fades the last 400 frames, about 9 ms, to avoid a click. Written as i + 400 > n because
        // n - 400 would underflow for very short notes.
        float fade = i + 400 > n ? float(n - i) / 400.f : 1.f;
        Put(out, at + i, v * gain * fade, wrap);
    }
}

void AddKick(Buffer& out, size_t at, float gain, bool wrap) {
    const size_t n = Frames(0.35f);
    float phase = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / kRate;
        // The pitch drops quickly from 158 Hz towards 48 Hz, which gives the thump.
        float hz = 48.f + 110.f * std::exp(-t * 28.f);
        phase += hz / kRate;
        float env = std::exp(-t * 9.f) * std::min(1.f, t * 800.f);
        Put(out, at + i, gain * env * Sine(phase), wrap);
    }
}

void AddSnare(Buffer& out, size_t at, float gain, uint32_t seed, bool wrap) {
    const size_t n = Frames(0.22f);
    Noise noise(seed);
    Biquad band = Biquad::BandPass(2200, 0.7f);
    float phase = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / kRate;
        phase += 190.f / kRate;
        float body = Sine(phase) * std::exp(-t * 30.f) * 0.5f;
        // The noise decays more slowly than the tone (18 against 30 per second), so the hiss
        // outlasts the body.
        float hiss = band.Process(noise.Next()) * std::exp(-t * 18.f) * 1.4f;
        Put(out, at + i, gain * (body + hiss) * std::min(1.f, t * 1500.f), wrap);
    }
}

void AddHat(Buffer& out, size_t at, float gain, uint32_t seed, bool wrap) {
    const size_t n = Frames(0.06f);
    Noise noise(seed);
    Biquad high = Biquad::HighPass(7000, 0.8f);
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / kRate;
        Put(out, at + i, gain * high.Process(noise.Next()) * std::exp(-t * 70.f), wrap);
    }
}

void FadeEdges(Buffer& buf, float inSeconds, float outSeconds) {
    // Limited to the buffer, so long fades on a short sound overlap and multiply. A length of zero
    // skips the loop and its division.
    const size_t in = std::min(buf.size(), Frames(inSeconds));
    const size_t outN = std::min(buf.size(), Frames(outSeconds));
    for (size_t i = 0; i < in; ++i) buf[i] *= float(i) / float(in);
    for (size_t i = 0; i < outN; ++i) buf[buf.size() - 1 - i] *= float(i) / float(outN);
}

}  // namespace dw::synth
