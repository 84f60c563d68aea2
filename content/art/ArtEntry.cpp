/*
 * Converts an ArtEntry to a flat byte buffer and back. The buffer is a header of nine 32-bit
 * fields, 36 bytes in all, followed by the raw pixels. Encoder and decoder must agree on the field
 * order and on kFields, so a change to the layout has to be made in both.
 */
#include "content/art/ArtEntry.h"

#include <cstring>

namespace dw {
namespace {

// Size, placement and border as little-endian 32-bit fields, then the pixels.
constexpr std::size_t kFields = 9;

// Shifting instead of copying memory gives the same bytes on every machine: 0x01020304 is written
// as 04 03 02 01.
void Put(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

std::uint32_t Take(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Copies the bits unchanged, so a float survives the round trip exactly.
std::uint32_t Bits(float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

float Float(std::uint32_t v) {
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

}  // namespace

std::vector<std::uint8_t> EncodeArtEntry(const ArtEntry& entry) {
    std::vector<std::uint8_t> out;
    out.reserve(kFields * 4 + entry.image.rgba.size());
    const Image& im = entry.image;
    for (std::uint32_t v :
         {std::uint32_t(im.width), std::uint32_t(im.height), Bits(entry.pixelsPerUnit),
          Bits(entry.pivot.x), Bits(entry.pivot.y), std::uint32_t(entry.border.left),
          std::uint32_t(entry.border.top), std::uint32_t(entry.border.right),
          std::uint32_t(entry.border.bottom)})
        Put(out, v);
    out.insert(out.end(), im.rgba.begin(), im.rgba.end());
    return out;
}

std::optional<ArtEntry> DecodeArtEntry(std::span<const std::uint8_t> bytes) {
    // Makes a copy because the overload below consumes its buffer.
    return DecodeArtEntry(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::optional<ArtEntry> DecodeArtEntry(std::vector<std::uint8_t>&& bytes) {
    // Has to come first: the header reads and the size subtraction below both rely on at least 36
    // bytes.
    if (bytes.size() < kFields * 4) return std::nullopt;
    std::uint32_t f[kFields];
    for (std::size_t i = 0; i < kFields; ++i) f[i] = Take(bytes.data() + 4 * i);
    // Widened to 64 bits so that w * h * 4 cannot overflow; with both sides capped at 32768 it
    // reaches 2^32 at most. A 2 by 3 picture needs exactly 24 pixel bytes, 60 with the header.
    const std::uint64_t w = f[0], h = f[1];
    if (w > 1u << 15 || h > 1u << 15 || bytes.size() - kFields * 4 != w * h * 4)
        return std::nullopt;
    ArtEntry e;
    e.image.width = int(w);
    e.image.height = int(h);
    // The pixels stay in the buffer they were read into.
    bytes.erase(bytes.begin(), bytes.begin() + kFields * 4);
    e.image.rgba = std::move(bytes);
    e.pixelsPerUnit = Float(f[2]);
    e.pivot = {Float(f[3]), Float(f[4])};
    e.border = {int(f[5]), int(f[6]), int(f[7]), int(f[8])};
    return e;
}

}  // namespace dw
