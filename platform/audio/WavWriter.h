#pragma once
// RIFF/WAVE (16-bit PCM) output of a clip: in memory for the mixer to load, or to a file
// for listening and measuring.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace dw {

/// The complete WAV file for `clip`: 44-byte header then little-endian samples.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);
/// Writes EncodeWav(clip) to `path`; false (and an error line in the log) on failure.
bool WriteWav(const std::string& path, const AudioClip& clip);

}  // namespace dw
