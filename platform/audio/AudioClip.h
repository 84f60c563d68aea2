#pragma once
// A sound held in memory as signed 16-bit samples, interleaved by channel: the unit the
// synthesised sounds are made of and what the mixer plays.

#include <cstdint>
#include <string>
#include <vector>

namespace dw {

struct AudioClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;  ///< frames * channels values, interleaved
    std::string name;

    int Frames() const { return channels > 0 ? int(samples.size()) / channels : 0; }
    float Seconds() const { return sampleRate > 0 ? float(Frames()) / float(sampleRate) : 0.f; }
    /// Largest absolute sample as a fraction of full scale (0..1).
    float Peak() const;
    /// Root mean square level as a fraction of full scale.
    float Rms() const;
};

/// `clip` played `pitch` times faster (and so that much higher; 2 is an octave up), by
/// linear interpolation between its samples. Pitch 1 or an empty clip gives a copy.
AudioClip Resampled(const AudioClip& clip, float pitch);

/// Converts to dBFS (0 = full scale); silence gives -120.
float ToDecibels(float amplitude);

/// Floating-point samples (-1..1) to a clip, with values beyond full scale clipped.
AudioClip ClipFromFloats(const std::vector<float>& samples, int sampleRate, int channels,
                         std::string name);

/// Scales `samples` so the largest magnitude reaches `peakDb` dBFS (e.g. -3).
/// Silent input is left alone.
void NormalizePeak(std::vector<float>& samples, float peakDb);

/// Adds `src` into `dst` from frame `offset` with gain `gain`, growing `dst` as needed
/// (same channel layout assumed).
void MixInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset, float gain);

}  // namespace dw
