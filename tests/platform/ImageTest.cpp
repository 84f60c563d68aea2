/*
 * Checks a picture's memory layout, resizing, blurring and compositing on images small enough to
 * work out by hand. Colours are kept apart from alpha, so whenever texels are mixed a clear one
 * may thin the result but must not pull its colour towards black. Reads and draws that reach past
 * the border are cut off there.
 */
#include "platform/render/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace dw {
namespace {

TEST(ImageTest, LayoutIsRgbaRowsTopFirst) {
    Image img(3, 2);
    // 3 x 2 texels of 4 bytes each, rows packed without padding.
    ASSERT_EQ(img.rgba.size(), 24u);
    img.Set(1, 1, {10, 20, 30, 40});
    // Row 1, column 1 of a picture 3 wide is texel 4, so its bytes start at 16.
    const uint8_t* p = img.rgba.data() + (1 * 3 + 1) * 4;
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 30);
    EXPECT_EQ(p[3], 40);
    EXPECT_EQ(img.At(5, 5), Rgba{});
}

TEST(ImageTest, DownsampleAveragesWithoutDarkeningEdges) {
    Image img(2, 2);
    img.Set(0, 0, Rgba::Hex(0xFFFFFF));
    // One opaque white texel among three clear ones: alpha is 255 / 4 = 63.75, rounded to 64,
    // while the colour stays full white.
    Image small = img.Downsampled(2);
    ASSERT_EQ(small.width, 1);
    EXPECT_EQ(small.At(0, 0), Rgba::Hex(0xFFFFFF, 64));
}

// A row of texels resized: growing reads between texel centres as filtered sampling does,
// shrinking averages each new texel's width; see-through texels do not darken colours.
TEST(ImageTest, ResizedFiltersLikeSamplingAtTheNewSize) {
    struct Case {
        std::vector<uint8_t> from;
        int to;
        std::vector<uint8_t> expected;
    };
    // Growing 2 to 4 puts the new centres at -0.25, 0.25, 0.75 and 1.25 between the old ones,
    // which gives 0, 64, 191 and 255 with the ends held. Shrinking 4 to 2 gives 32 and 223, where
    // averaging plain pairs would give 0 and 255, so each new texel also takes about an eighth
    // from beyond its pair.
    const Case cases[] = {
        {{0, 255}, 4, {0, 64, 191, 255}},
        {{0, 0, 255, 255}, 2, {32, 223}},
        {{0, 255, 0}, 3, {0, 255, 0}},
        {{10, 20, 30, 40}, 3, {13, 25, 37}},
    };
    for (const Case& c : cases) {
        Image row(int(c.from.size()), 1);
        for (int x = 0; x < row.width; ++x) row.Set(x, 0, {c.from[x], 0, 0, 255});
        const Image out = row.Resized(c.to, 1);
        ASSERT_EQ(out.width, c.to);
        ASSERT_EQ(out.height, 1);
        for (int x = 0; x < c.to; ++x) {
            EXPECT_NEAR(out.At(x, 0).r, c.expected[x], 1) << c.from.size() << " to " << c.to;
            EXPECT_EQ(out.At(x, 0).a, 255);
        }
    }
    // Down a column the same; a red texel next to a clear one stays red where it shows.
    Image edge(1, 2);
    // The lower texel is never set and stays clear. In the second of four rows the red one weighs
    // three quarters: alpha 0.75 x 255 = 191, red still 250.
    edge.Set(0, 0, {250, 10, 10, 255});
    const Image grown = edge.Resized(1, 4);
    EXPECT_EQ(grown.At(0, 0), (Rgba{250, 10, 10, 255}));
    EXPECT_EQ(grown.At(0, 1).r, 250);
    EXPECT_NEAR(grown.At(0, 1).a, 191, 1);
    EXPECT_EQ(grown.At(0, 3).a, 0);
    EXPECT_TRUE(edge.Resized(0, 3).Empty());
}

TEST(ImageTest, BlurSpreadsAndKeepsTotalAlpha) {
    // The 5 x 5 block has 8 clear texels on each side, room for the blur to spread without losing
    // alpha over the border.
    Image img(21, 21);
    for (int y = 8; y < 13; ++y)
        for (int x = 8; x < 13; ++x) img.Set(x, y, Rgba::Hex(0x102030));
    Image soft = img.Blurred(3);
    float before = 0, after = 0;
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 21; ++x) {
            before += img.At(x, y).a;
            after += soft.At(x, y).a;
        }
    }
    EXPECT_NEAR(after, before, before * 0.01f);
    EXPECT_GT(soft.At(6, 10).a, 0);
    EXPECT_EQ(soft.At(6, 10).r, 0x10);  // colour of a blurred shadow is unchanged
}

TEST(ImageTest, DrawCompositesAndClips) {
    Image dst(4, 4), src(3, 3);
    dst.Fill(Rgba::Hex(0x0000FF));
    src.Fill(Rgba::Hex(0xFF0000));
    // Only 2 x 2 of the source's 3 x 3 texels land inside. Half of red's 255 over blue gives about
    // 128.
    dst.Draw(src, 2, 2, 0.5f);
    EXPECT_EQ(dst.At(1, 1), Rgba::Hex(0x0000FF));
    EXPECT_NEAR(dst.At(3, 3).r, 128, 1);
    EXPECT_EQ(dst.Crop(2, 2, 5, 5).width, 2);
    EXPECT_EQ(dst.FlippedX().At(0, 3), dst.At(3, 3));
}

}  // namespace
}  // namespace dw
