/*
 * Builds a 16-bit PCM WAV file in memory, low byte first whatever the machine's own byte order.
 * WriteWav saves the same bytes that the mixer loads.
 */
#include "platform/audio/WavWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"

namespace dw {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    const uint32_t channels = uint32_t(clip.channels);
    const uint32_t rate = uint32_t(clip.sampleRate);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the tag and the size field themselves, 8 of the 44 header bytes: 100
    // samples take 200 bytes and give 236.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : clip.samples) Put16(out, uint16_t(s));
    return out;
}

bool WriteWav(const std::string& path, const AudioClip& clip) {
    std::vector<uint8_t> bytes = EncodeWav(clip);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::Error("Could not write sound " + path + ": " + std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close comes first in the expression so that it happens even after a short write. Its
    // result counts because buffered bytes may fail to reach the file only then.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) Log::Error("Could not write sound " + path);
    return ok;
}

}  // namespace dw
