#pragma once
// PNG output for screenshots and art sheets, with no compression library: the image data
// goes into zlib "stored" blocks (uncompressed), so files are about width*height*4 bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace dw {

/// The complete PNG file for `image` (8-bit RGBA, no interlace).
std::vector<uint8_t> EncodePng(const Image& image);
/// Writes EncodePng(image) to `path`; false (and an error line in the log) on failure.
bool WritePng(const std::string& path, const Image& image);

/// CRC-32 as PNG chunks use it (ISO-HDLC); pass a previous result to continue.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t previous = 0);
/// Adler-32 as zlib streams end with it; pass a previous result to continue.
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t previous = 1);

}  // namespace dw
