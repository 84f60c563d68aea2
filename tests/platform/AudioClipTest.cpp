/*
 * Checks the arithmetic on sound samples: levels in decibels, conversion from floats to 16-bit
 * integers, mixing with an offset and gain, and the bytes of an encoded WAV file. Inputs are a few
 * samples long, so that each expected number can be worked out by hand.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/WavWriter.h"

namespace dw {
namespace {

TEST(AudioClipTest, NormalizeSetsPeakAndConversionClips) {
    std::vector<float> s = {0.1f, -0.25f, 0.2f};
    // The peak is the largest absolute value, here the negative sample. -3 dB is 10^(-3/20), about
    // 0.7079.
    NormalizePeak(s, -3.f);
    EXPECT_NEAR(std::fabs(s[1]), 0.7079f, 1e-3f);
    // 0.5 times 32767 is 16383.5, which rounds to 16384. Values beyond 1 are clamped, and the
    // negative limit is -32767, so both sides reach the same peak.
    AudioClip clip = ClipFromFloats({0.5f, -2.f, 2.f}, 22050, 1, "t");
    EXPECT_EQ(clip.samples[0], 16384);
    EXPECT_EQ(clip.samples[1], -32767);
    EXPECT_EQ(clip.samples[2], 32767);
    EXPECT_NEAR(clip.Peak(), 1.f, 1e-6f);
    EXPECT_NEAR(ToDecibels(0.5f), -6.02f, 0.01f);
    EXPECT_FLOAT_EQ(clip.Seconds(), 3.f / 22050.f);
}

TEST(AudioClipTest, MixIntoGrowsAndAdds) {
    std::vector<float> dst = {1.f};
    // The source starts at index 1 with half gain, so dst grows from one sample to three and its
    // first one is untouched.
    MixInto(dst, {1.f, 1.f}, 1, 0.5f);
    ASSERT_EQ(dst.size(), 3u);
    EXPECT_FLOAT_EQ(dst[0], 1.f);
    EXPECT_FLOAT_EQ(dst[1], 0.5f);
}

TEST(AudioClipTest, WavHeaderDescribesPcm) {
    AudioClip clip;
    clip.sampleRate = 44100;
    clip.channels = 2;
    clip.samples = {1, -2, 300, -300};
    std::vector<uint8_t> w = EncodeWav(clip);
    ASSERT_EQ(w.size(), 44u + 8u);
    // WAV fields are little-endian, so the bytes are put together lowest first, whatever the
    // machine's own order.
    auto u32 = [&](size_t at) {
        return uint32_t(w[at]) | uint32_t(w[at + 1]) << 8 | uint32_t(w[at + 2]) << 16 |
               uint32_t(w[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return uint16_t(w[at] | w[at + 1] << 8); };
    EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 52 - 8 = 44.
    EXPECT_EQ(u32(4), 44u);
    EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 2);
    EXPECT_EQ(u32(24), 44100u);
    // Two channels of two bytes make 4 bytes a frame.
    EXPECT_EQ(u32(28), 44100u * 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(std::string(w.begin() + 36, w.begin() + 40), "data");
    EXPECT_EQ(u32(40), 8u);
    // The samples begin at byte 44, two bytes each, so 46 holds the second and 50 the fourth.
    EXPECT_EQ(int16_t(u16(46)), -2);
    EXPECT_EQ(int16_t(u16(50)), -300);
}

}  // namespace
}  // namespace dw
