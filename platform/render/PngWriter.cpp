/*
 * Builds a PNG file in memory and writes it out in one go. EncodePng lays out the signature and
 * the IHDR, IDAT and IEND chunks in that order; PutChunk frames each with its length and a CRC.
 * The pixels pass through two wrappers first: scanlines with a filter byte, then a zlib stream of
 * stored blocks closed by an Adler-32 sum.
 */
#include "platform/render/PngWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"

namespace dw {
namespace {

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // One step per bit, lowest bit first, which is why the polynomial appears in its
            // bit-reversed form.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutBE32(out, uint32_t(data.size()));
    size_t typeAt = out.size();
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(type[i]));
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length field, so an empty chunk such as
    // IEND still sums 4 bytes.
    PutBE32(out, Crc32(out.data() + typeAt, data.size() + 4));
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t previous) {
    const auto& table = CrcTable();
    // Undoes the final inversion of an earlier result, so a checksum can be continued over split
    // data; the default 0 starts afresh.
    uint32_t c = previous ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(const uint8_t* data, size_t size, uint32_t previous) {
    uint32_t a = previous & 0xFFFF, b = previous >> 16;
    for (size_t i = 0; i < size; ++i) {
        // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half of the
        // result.
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutBE32(ihdr, uint32_t(image.width));
    PutBE32(ihdr, uint32_t(image.height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    PutChunk(out, "IHDR", ihdr);

    // Raw scanlines, each led by filter type 0 (none).
    std::vector<uint8_t> raw;
    raw.reserve(size_t(image.height) * (size_t(image.Pitch()) + 1));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), image.Row(y), image.Row(y) + image.Pitch());
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    // A stored block holds at most 65535 bytes because its length field has 16 bits. A 100 by 200
    // picture has 200 * 401 = 80200 raw bytes, hence blocks of 65535 and 14665. Testing at the end
    // gives even empty data the final block that the stream needs.
    do {
        size_t len = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);
        // The length and its complement go low byte first, unlike the big-endian PNG fields.
        z.push_back(uint8_t(len));
        z.push_back(uint8_t(len >> 8));
        z.push_back(uint8_t(~len));
        z.push_back(uint8_t(~len >> 8));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + len));
        pos += len;
    } while (pos < raw.size());
    // The sum is taken over the raw scanlines, without the block headers.
    PutBE32(z, Adler32(raw.data(), raw.size()));
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, const Image& image) {
    std::vector<uint8_t> bytes = EncodePng(image);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::Error("Could not write picture " + path + ": " + std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. It
    // also flushes buffered bytes, so a full disk may only show up here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) Log::Error("Could not write picture " + path);
    return ok;
}

}  // namespace dw
