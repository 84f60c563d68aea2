#include "content/sounds/MusicSounds.h"

#include <cmath>

namespace dw::sounds {
namespace {

using synth::Adsr;
using synth::Buffer;
using synth::Frames;
using synth::Midi;
using synth::ToneSpec;

constexpr float kBeat = 0.5f;  // 120 beats per minute
constexpr float kBar = 4 * kBeat;
constexpr int kBars = 8;

size_t At(float beats) {
    return Frames(beats * kBeat);
}

// A chord as MIDI notes: root, third, fifth.
struct Chord {
    float root, third, fifth;
};

// A feedback echo computed round the loop, so its tail also wraps.
void EchoLooped(Buffer& buf, float delaySeconds, float feedback, float mix) {
    const size_t d = Frames(delaySeconds), n = buf.size();
    Buffer wet(n, 0.f);
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < n; ++i)
            wet[i] = (buf[(i + n - d % n) % n] + wet[(i + n - d % n) % n]) * feedback;
    for (size_t i = 0; i < n; ++i) buf[i] += wet[i] * mix;
}

void Pad(Buffer& out, const Chord& c, float startBeat, float gain) {
    for (float note : {c.root, c.third, c.fifth}) {
        ToneSpec s;
        s.hz = Midi(note);
        s.held = kBar - 0.2f;
        s.gain = gain;
        s.env = {0.5f, 0.4f, 0.8f, 0.9f};
        // A slightly sharp twin partial makes the pad shimmer without per-sample vibrato.
        s.partials = {{1, 1}, {1.003f, 0.5f}, {2, 0.18f}};
        synth::AddTone(out, At(startBeat), s, true);
    }
}

void Bass(Buffer& out, float note, float startBeat, float beats, float gain) {
    ToneSpec s;
    s.hz = Midi(note);
    s.held = beats * kBeat * 0.85f;
    s.gain = gain;
    s.env = {0.01f, 0.15f, 0.7f, 0.08f};
    s.partials = {{1, 1}, {2, 0.35f}, {3, 0.1f}};
    synth::AddTone(out, At(startBeat), s, true);
}

}  // namespace

Buffer MenuMusic() {
    Buffer out(Frames(kMusicSeconds), 0.f);
    // C, Em, F, G, Am, Em, F, G in C major.
    const Chord chords[kBars] = {{60, 64, 67}, {64, 67, 71}, {65, 69, 72}, {67, 71, 74},
                                 {69, 72, 76}, {64, 67, 71}, {65, 69, 72}, {67, 71, 74}};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[bar];
        float b0 = float(bar) * 4;
        Pad(out, {c.root - 12, c.third - 12, c.fifth - 12}, b0, 0.05f);
        Bass(out, c.root - 24, b0, 2.f, 0.22f);
        Bass(out, c.fifth - 24, b0 + 2, 2.f, 0.16f);
        // Plucked arpeggio in eighths: up the chord and back.
        const float arp[8] = {c.root,       c.fifth,      c.root + 12, c.third + 12,
                              c.fifth + 12, c.third + 12, c.root + 12, c.fifth};
        for (int k = 0; k < 8; ++k)
            synth::AddPluck(out, At(b0 + 0.5f * float(k)), Midi(arp[k]), 1.2f,
                            k == 0 ? 0.3f : 0.22f, uint32_t(bar * 8 + k + 1), true);
    }
    // A slow bell melody on top, every other bar.
    const float bell[] = {79, 76, 77, 74, 76, 72, 74, 71};
    for (int i = 0; i < 8; ++i) {
        ToneSpec s;
        s.hz = Midi(bell[i]);
        s.held = 0.1f;
        s.gain = 0.07f;
        s.env = {0.01f, 1.2f, 0.f, 1.2f};
        s.partials = {{1, 1}, {2, 0.3f}, {3.01f, 0.1f}};
        synth::AddTone(out, At(float(i) * 4 + 2.5f), s, true);
    }
    EchoLooped(out, kBeat * 0.75f, 0.35f, 0.5f);
    synth::FilterLooped(out, synth::Biquad::LowPass(5000, 0.7f));
    return out;
}

Buffer LevelMusic() {
    Buffer out(Frames(kMusicSeconds), 0.f);
    // G, D, Em, C, G, D, C, D in G major.
    const Chord chords[kBars] = {{67, 71, 74}, {62, 66, 69}, {64, 67, 71}, {60, 64, 67},
                                 {67, 71, 74}, {62, 66, 69}, {60, 64, 67}, {62, 66, 69}};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[bar];
        const float b0 = float(bar) * 4;
        // Drums: kick on 1 and 3 (and the "and" of 3), snare on 2 and 4, hats in eighths.
        for (float k : {0.f, 2.f, 2.5f})
            synth::AddKick(out, At(b0 + k), k == 2.5f ? 0.45f : 0.7f, true);
        for (float s : {1.f, 3.f})
            synth::AddSnare(out, At(b0 + s), 0.35f, uint32_t(bar * 4 + int(s)), true);
        if (bar % 4 == 3) synth::AddSnare(out, At(b0 + 3.75f), 0.2f, uint32_t(bar + 77), true);
        for (int h = 0; h < 8; ++h)
            synth::AddHat(out, At(b0 + 0.5f * float(h)), h % 2 ? 0.1f : 0.16f,
                          uint32_t(bar * 8 + h + 5), true);
        // Driving bass in eighths with octave jumps.
        const float root = (c.root > 64 ? c.root - 12 : c.root) - 24;
        const float pattern[8] = {0, 0, 12, 0, 0, 0, 12, 7};
        for (int k = 0; k < 8; ++k) Bass(out, root + pattern[k], b0 + 0.5f * float(k), 0.5f, 0.2f);
        // Chord stabs on the off-beats.
        for (float off : {0.5f, 1.5f, 2.5f, 3.5f})
            for (float n : {c.root, c.third, c.fifth})
                synth::AddPluck(out, At(b0 + off), Midi(n), 0.4f, 0.07f,
                                uint32_t(bar * 31 + int(off * 2) + int(n)), true);
    }
    // Lead: a two-bar riff on the G major pentatonic, answered with a variation.
    struct Note {
        float beat, note, beats;
    };
    const Note riff[] = {{0, 79, 0.5f},    {0.5f, 81, 0.5f}, {1, 83, 1},    {2, 81, 0.5f},
                         {2.5f, 79, 0.5f}, {3, 76, 1},       {4, 74, 0.5f}, {4.5f, 76, 0.5f},
                         {5, 79, 1.5f},    {6.5f, 76, 0.5f}, {7, 74, 1}};
    for (int phrase = 0; phrase < 4; ++phrase) {
        for (const Note& n : riff) {
            float note = n.note + (phrase == 3 && n.beat >= 4 ? 2 : 0);
            ToneSpec s;
            s.hz = Midi(note);
            s.held = n.beats * kBeat * 0.8f;
            s.gain = 0.11f;
            s.env = {0.01f, 0.1f, 0.7f, 0.12f};
            s.partials = {{1, 1}, {2, 0.3f}, {3, 0.18f}, {4, 0.05f}};
            s.vibratoHz = 5.5f;
            s.vibratoDepth = 0.12f;
            synth::AddTone(out, At(float(phrase) * 8 + n.beat), s, true);
        }
    }
    EchoLooped(out, kBeat * 0.75f, 0.25f, 0.35f);
    synth::FilterLooped(out, synth::Biquad::LowPass(7000, 0.7f));
    return out;
}

}  // namespace dw::sounds
