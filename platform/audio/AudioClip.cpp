/*
 * Measures, resamples and converts sounds between 16-bit clips and floating-point buffers. MixInto
 * and NormalizePeak work on floats, where sums may pass full scale without loss; ClipFromFloats
 * then makes the clip and cuts off whatever is still beyond it. Levels should therefore be set
 * before that conversion.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace dw {

float AudioClip::Peak() const {
    int peak = 0;
    // Widened to int, where the magnitude of -32768 fits.
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return float(peak) / 32767.f;
}

float AudioClip::Rms() const {
    if (samples.empty()) return 0.f;
    // A single square can reach about 1.07 billion, so two loud samples would already overflow a
    // 32-bit int.
    double sum = 0;
    for (int16_t s : samples) sum += double(s) * double(s);
    return float(std::sqrt(sum / double(samples.size())) / 32767.0);
}

AudioClip Resampled(const AudioClip& clip, float pitch) {
    const int frames = clip.Frames();
    // Fewer than two frames leave nothing to interpolate between. The negated comparison also
    // turns away a NaN pitch.
    if (pitch == 1.f || frames < 2 || !(pitch > 0.f)) return clip;
    AudioClip out;
    out.sampleRate = clip.sampleRate;
    out.channels = clip.channels;
    out.name = clip.name;
    const int c = clip.channels;
    // Sized so that the last position read does not pass the last frame: 101 frames at pitch 2
    // give 51, and output frame 50 reads position 100.
    const int outFrames = std::max(1, static_cast<int>(std::floor((frames - 1) / pitch)) + 1);
    out.samples.resize(static_cast<size_t>(outFrames) * c);
    for (int f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * pitch;
        // Capped so that frame i + 1 exists. In that example position 100 gives i = 99 and w = 1,
        // which is exactly the last frame.
        const int i = std::min(static_cast<int>(at), frames - 2);
        const double w = at - i;
        for (int ch = 0; ch < c; ++ch) {
            const double a = clip.samples[static_cast<size_t>(i) * c + ch];
            const double b = clip.samples[static_cast<size_t>(i + 1) * c + ch];
            out.samples[static_cast<size_t>(f) * c + ch] =
                static_cast<int16_t>(std::lround(a + (b - a) * w));
        }
    }
    return out;
}

float ToDecibels(float amplitude) {
    // Avoids the logarithm of 0; an amplitude of 1e-6 is -120 dB, so the scale has no jump here.
    if (amplitude <= 1e-6f) return -120.f;
    return 20.f * std::log10(amplitude);
}

AudioClip ClipFromFloats(const std::vector<float>& samples, int sampleRate, int channels,
                         std::string name) {
    AudioClip clip;
    clip.sampleRate = sampleRate;
    clip.channels = channels;
    clip.name = std::move(name);
    clip.samples.resize(samples.size());
    // Clamping comes before scaling, since a value such as 1.5 would not fit in 16 bits; it
    // becomes 32767.
    for (size_t i = 0; i < samples.size(); ++i)
        clip.samples[i] = int16_t(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
    return clip;
}

void NormalizePeak(std::vector<float>& samples, float peakDb) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Dividing by a peak this close to 0 would give an enormous or infinite gain.
    if (peak <= 1e-9f) return;
    float gain = std::pow(10.f, peakDb / 20.f) / peak;
    for (float& s : samples) s *= gain;
}

// The offset indexes single values, so in a two-channel buffer frame 100 is offset 200.
void MixInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

}  // namespace dw
