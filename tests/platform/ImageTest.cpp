#include "platform/render/Image.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(ImageTest, LayoutIsRgbaRowsTopFirst) {
    Image img(3, 2);
    ASSERT_EQ(img.rgba.size(), 24u);
    img.Set(1, 1, {10, 20, 30, 40});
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
    Image small = img.Downsampled(2);
    ASSERT_EQ(small.width, 1);
    EXPECT_EQ(small.At(0, 0), Rgba::Hex(0xFFFFFF, 64));
}

TEST(ImageTest, BlurSpreadsAndKeepsTotalAlpha) {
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
    dst.Draw(src, 2, 2, 0.5f);
    EXPECT_EQ(dst.At(1, 1), Rgba::Hex(0x0000FF));
    EXPECT_NEAR(dst.At(3, 3).r, 128, 1);
    EXPECT_EQ(dst.Crop(2, 2, 5, 5).width, 2);
    EXPECT_EQ(dst.FlippedX().At(0, 3), dst.At(3, 3));
}

}  // namespace
}  // namespace dw
