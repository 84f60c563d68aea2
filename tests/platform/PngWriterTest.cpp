/*
 * Reads back what the PNG writer produces with a small decoder of its own. ReadChunks splits the
 * bytes after the signature into chunks and checks their CRCs, and InflateStored unpacks the image
 * data so that the pixels can be compared row by row. Both helpers check sums with the writer's
 * own Crc32 and Adler32, so one test pins those two to known values; without it a wrong checksum
 * would agree with itself.
 */
#include "platform/render/PngWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace dw {
namespace {

uint32_t BE32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// Walks the chunk list, checking every CRC on the way.
std::vector<Chunk> ReadChunks(const std::vector<uint8_t>& png) {
    std::vector<Chunk> chunks;
    size_t pos = 8;
    // A chunk takes 12 bytes besides its data: 4 for the length, 4 for the type and 4 for the CRC.
    while (pos + 12 <= png.size()) {
        uint32_t len = BE32(&png[pos]);
        EXPECT_LE(pos + 12 + len, png.size());
        Chunk c{std::string(reinterpret_cast<const char*>(&png[pos + 4]), 4),
                {png.begin() + long(pos + 8), png.begin() + long(pos + 8 + len)}};
        // The CRC covers the type and the data but not the length field, hence len + 4 bytes from
        // pos + 4.
        EXPECT_EQ(BE32(&png[pos + 8 + len]), Crc32(&png[pos + 4], len + 4)) << c.type;
        chunks.push_back(std::move(c));
        pos += 12 + len;
    }
    EXPECT_EQ(pos, png.size());
    return chunks;
}

// Inflates a zlib stream made only of stored blocks, as the writer produces.
std::vector<uint8_t> InflateStored(const std::vector<uint8_t>& z) {
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);  // zlib header check bits
    std::vector<uint8_t> out;
    size_t pos = 2;
    bool last = false;
    while (!last && pos + 5 <= z.size()) {
        last = z[pos] & 1;
        EXPECT_EQ((z[pos] >> 1) & 3, 0);
        // Stored block lengths are little-endian, unlike the big-endian numbers of the chunks and
        // the Adler32 trailer.
        uint16_t len = uint16_t(z[pos + 1] | z[pos + 2] << 8);
        uint16_t nlen = uint16_t(z[pos + 3] | z[pos + 4] << 8);
        EXPECT_EQ(uint16_t(~len), nlen);
        out.insert(out.end(), z.begin() + long(pos + 5), z.begin() + long(pos + 5 + len));
        pos += 5 + len;
    }
    EXPECT_TRUE(last);
    // What is left after the last block is the 4-byte Adler32 of the unpacked bytes.
    EXPECT_EQ(pos + 4, z.size());
    EXPECT_EQ(BE32(&z[pos]), Adler32(out.data(), out.size()));
    return out;
}

TEST(PngWriterTest, ChecksumsMatchKnownValues) {
    const char* digits = "123456789";
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(digits), 9), 0xCBF43926u);
    const char* wiki = "Wikipedia";
    EXPECT_EQ(Adler32(reinterpret_cast<const uint8_t*>(wiki), 9), 0x11E60398u);
}

TEST(PngWriterTest, FileStructureRoundTripsPixels) {
    // Larger than one stored block (65535 bytes) so block chaining is exercised.
    Image img(130, 140);
    // Each row takes 130 * 4 + 1 = 521 bytes, so 140 rows make 72940, which needs two stored
    // blocks.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.Set(x, y, {uint8_t(x), uint8_t(y), uint8_t(x ^ y), uint8_t(255 - x)});
    std::vector<uint8_t> png = EncodePng(img);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);

    auto chunks = ReadChunks(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    ASSERT_EQ(chunks[0].data.size(), 13u);
    EXPECT_EQ(BE32(&chunks[0].data[0]), 130u);
    EXPECT_EQ(BE32(&chunks[0].data[4]), 140u);
    EXPECT_EQ(chunks[0].data[8], 8);  // bit depth
    EXPECT_EQ(chunks[0].data[9], 6);  // RGBA

    std::vector<uint8_t> raw = InflateStored(chunks[1].data);
    ASSERT_EQ(raw.size(), size_t(140) * (130 * 4 + 1));
    for (int y = 0; y < 140; ++y) {
        const uint8_t* line = &raw[size_t(y) * (130 * 4 + 1)];
        // Filter type 0 leaves the row's bytes as they are, which is why they can be compared
        // directly.
        ASSERT_EQ(line[0], 0);
        ASSERT_EQ(std::memcmp(line + 1, img.Row(y), 130 * 4), 0) << "row " << y;
    }
}

TEST(PngWriterTest, UnwritablePathFails) {
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", Image(1, 1)));
}

}  // namespace
}  // namespace dw
