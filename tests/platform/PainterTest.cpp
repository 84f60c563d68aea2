/*
 * Checks the software painter by comparing painted pixels with areas and blends worked out by
 * hand. Shapes become a coverage per pixel, which ends up in the alpha on an empty picture, so the
 * sum of alpha measures a shape's area in pixels. Transform, clip and blend mode are state of the
 * painter and act on the calls that follow them, so each test sets them before it paints.
 */
#include "platform/render/Painter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dw {
namespace {

constexpr Rgba kRed = Rgba::Hex(0xFF0000);
constexpr Rgba kBlue = Rgba::Hex(0x0000FF);

// An opaque pixel counts as 1 and a half-covered one as about 0.5, so on an empty picture the sum
// is the area painted.
float AlphaSum(const Image& img) {
    float sum = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) sum += img.At(x, y).a / 255.f;
    return sum;
}

TEST(PainterTest, PixelAlignedSquareHasExactInsideAndOutside) {
    Image img(8, 8);
    Painter(img).FillRect(2, 2, 4, 4, kRed);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            EXPECT_EQ(img.At(x, y), inside ? kRed : Rgba{}) << x << "," << y;
        }
    }
}

TEST(PainterTest, EdgesThroughPixelsGiveTheirCoveredFraction) {
    Image img(8, 8);
    // Covers x from 2.5 to 5.5 and y from 2 to 5.25: columns 2 and 5 are half covered, and row 5 a
    // quarter, 255 / 4 = 64.
    Painter(img).FillRect(2.5f, 2.f, 3.f, 3.25f, kRed);
    EXPECT_NEAR(img.At(2, 3).a, 128, 1);  // half covered across
    EXPECT_EQ(img.At(3, 3).a, 255);
    EXPECT_NEAR(img.At(5, 3).a, 128, 1);
    EXPECT_NEAR(img.At(3, 5).a, 64, 9);  // a quarter down, sampled on sub-rows
    EXPECT_EQ(img.At(3, 5).r, 255);      // straight alpha: colour stays whole
    EXPECT_EQ(img.At(1, 3).a, 0);
    EXPECT_EQ(img.At(6, 3).a, 0);
}

TEST(PainterTest, DiagonalEdgeIsAntiAliased) {
    Image img(16, 16);
    Painter(img).Polygon({{0, 0}, {16, 0}, {0, 16}}, kRed);
    // Pixels the diagonal crosses are half covered; the triangle's area is exact.
    EXPECT_NEAR(img.At(7, 8).a, 128, 12);
    // Half of 16 x 16.
    EXPECT_NEAR(AlphaSum(img), 128.f, 0.5f);
}

TEST(PainterTest, CircleAreaMatches) {
    Image img(64, 64);
    // The centre lies off the pixel grid, so the area cannot come out right just through symmetry.
    Painter(img).FillCircle({32.3f, 31.7f}, 20.f, kBlue);
    EXPECT_NEAR(AlphaSum(img), 3.14159265f * 400.f, 5.f);  // flattening stays inside by < 0.05 px
    EXPECT_EQ(img.At(32, 32).a, 255);
    EXPECT_EQ(img.At(2, 2).a, 0);
}

TEST(PainterTest, FillRulesAndReversedHoles) {
    struct Case {
        bool reverseInner;
        FillRule rule;
        bool centreFilled;
    };
    // Two circles in the same direction wind twice around the centre: non-zero fills it, even-odd
    // leaves a hole. Reversing the inner one makes the windings cancel to 0, a hole under non-zero
    // too.
    for (Case c : {Case{false, FillRule::NonZero, true}, Case{false, FillRule::EvenOdd, false},
                   Case{true, FillRule::NonZero, false}}) {
        Image img(40, 40);
        Path ring;
        ring.AddCircle({20, 20}, 18).AddCircle({20, 20}, 8, c.reverseInner);
        Painter(img).Fill(ring, kRed, c.rule);
        EXPECT_EQ(img.At(20, 20).a, c.centreFilled ? 255 : 0);
        EXPECT_EQ(img.At(20, 6).a, 255);  // in the ring
    }
}

TEST(PainterTest, StrokeCoversItsWidthWithRoundCaps) {
    Image img(20, 12);
    // Width 4 around y = 6 covers rows 4 to 7 in full, so rows 2 and 9 stay empty.
    Painter(img).Line({4, 6}, {16, 6}, 4.f, kRed);
    EXPECT_EQ(img.At(10, 4).a, 255);
    EXPECT_EQ(img.At(10, 7).a, 255);
    EXPECT_EQ(img.At(10, 2).a, 0);
    EXPECT_EQ(img.At(10, 9).a, 0);
    EXPECT_GT(img.At(2, 5).a, 100);  // round cap reaches 2 px past the end
    EXPECT_EQ(img.At(0, 6).a, 0);
    // Overlapping segment pieces must not add up: interior stays one solid colour.
    EXPECT_NEAR(AlphaSum(img), 12 * 4 + 3.14159f * 4, 1.5f);
}

TEST(PainterTest, OverBlendsStraightAlpha) {
    Image img(2, 1);
    img.Set(0, 0, kBlue);
    Painter p(img);
    // 128 / 255 is just over half, so over opaque blue red comes to 128 and blue drops to 127.
    // Where the picture is clear there is nothing to mix with and the brush colour is kept whole.
    p.FillRect(0, 0, 2, 1, kRed.WithAlpha(128));
    Rgba onBlue = img.At(0, 0), onClear = img.At(1, 0);
    EXPECT_NEAR(onBlue.r, 128, 1);
    EXPECT_NEAR(onBlue.b, 127, 1);
    EXPECT_EQ(onBlue.a, 255);
    EXPECT_EQ(onClear, kRed.WithAlpha(128));
}

TEST(PainterTest, AtopOnlyPaintsWherePictureIsAndEraseCuts) {
    Image img(10, 10);
    Painter p(img);
    p.FillRect(0, 0, 5, 10, kBlue);
    p.SetBlend(BlendMode::Atop);
    // Spans the full width, but only the left half holds blue to paint on; the right half must
    // stay clear.
    p.FillRect(0, 0, 10, 5, kRed);
    EXPECT_EQ(img.At(2, 2), kRed);
    EXPECT_EQ(img.At(7, 2).a, 0);
    EXPECT_EQ(img.At(2, 7), kBlue);
    p.SetBlend(BlendMode::Erase);
    // Opaque, so it takes the alpha down to 0 in rows 8 and 9 and leaves the blue in row 7 alone.
    p.FillRect(0, 8, 10, 2, kRed);
    EXPECT_EQ(img.At(2, 9).a, 0);
}

TEST(PainterTest, LinearAndRadialGradients) {
    Image img(100, 10);
    Painter(img).FillRect(0, 0, 100, 10, Brush::Linear({0, 0}, {100, 0}, kRed, kBlue));
    EXPECT_GT(img.At(1, 5).r, 245);
    EXPECT_GT(img.At(98, 5).b, 245);
    // Pixel 50 has its centre at 50.5 of 100, so nearly half the red is left.
    EXPECT_NEAR(img.At(50, 5).r, 127, 3);

    Image disc(41, 41);
    Painter(disc).FillCircle({20.5f, 20.5f}, 20, Brush::Radial({20.5f, 20.5f}, 20, kRed, kBlue));
    EXPECT_GT(disc.At(20, 20).r, 245);
    // Its centre is 18 px from the middle, nine tenths of the radius, so blue is near 0.9 x 255 =
    // 230.
    EXPECT_GT(disc.At(20, 2).b, 200);
}

TEST(PainterTest, TransformAndClipApply) {
    Image img(20, 20);
    Painter p(img);
    p.Save();
    p.Translate(10, 10);
    p.Scale(2, 2);
    // Read under the transform in force: x from -5 to 0 becomes pixels 0 to 10. Together with the
    // square's 6 to 14 that leaves columns 6 to 9, so 7 is painted while 12 is clipped and 5 lies
    // outside the square.
    p.ClipTo(Path().AddRect(-5, -5, 5, 10));  // left half of the square only
    p.FillRect(-2, -2, 4, 4, kRed);           // pixels 6..14 on both axes
    p.Restore();
    EXPECT_EQ(img.At(7, 7).a, 255);
    EXPECT_EQ(img.At(12, 7).a, 0);
    EXPECT_EQ(img.At(5, 7).a, 0);
    p.FillRect(0, 0, 1, 1, kBlue);  // restored: identity and no clip
    EXPECT_EQ(img.At(0, 0), kBlue);
}

TEST(PainterTest, AClipThatLeavesNothingPaintsNothing) {
    // Clips wholly beside the picture, or beside an earlier clip, keep no pixel at all.
    const struct {
        float x, y, w, h;
        bool nested;
    } cases[] = {{25, 0, 10, 20, false},
                 {-15, 0, 10, 20, false},
                 {0, 30, 20, 5, false},
                 {0, 0, 4, 20, true}};
    for (const auto& c : cases) {
        Image img(20, 20);
        Painter p(img);
        // A first clip on columns 12 to 19; the second keeps only 0 to 3, and since clips narrow
        // each other nothing is left.
        if (c.nested) p.ClipTo(Path().AddRect(12, 0, 8, 20));
        p.ClipTo(Path().AddRect(c.x, c.y, c.w, c.h));
        // Larger than the picture on every side, so any pixel the clip let through would show in
        // the sum.
        p.FillRect(-5, -5, 30, 30, kRed);
        EXPECT_EQ(AlphaSum(img), 0.f) << c.x << "," << c.y;
    }
}

TEST(PainterTest, CurvesStaySmoothWhenScaledUp) {
    // A unit circle scaled 30x must still be round: curves flatten after the transform.
    Image img(80, 80);
    Painter p(img);
    p.Translate(40, 40);
    p.Scale(30, 30);
    p.FillCircle({0, 0}, 1, kRed);
    // The area is pi x 30 x 30, about 2827. Corners cut for a circle one pixel in radius would
    // show at this size: a regular octagon, for one, covers only about 2546.
    EXPECT_NEAR(AlphaSum(img), 3.14159265f * 900.f, 8.f);
}

}  // namespace
}  // namespace dw
