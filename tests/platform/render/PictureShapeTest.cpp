#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "platform/render/PictureShape.h"

namespace dw {
namespace {

// One channel of a bilinear sample at texel coordinates (x, y), edges repeated: what a
// filtered texture read returns.
float Sample(const Image& img, float x, float y, uint8_t Rgba::*channel) {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    auto c = [&](int px, int py) {
        return float(img.At(std::clamp(px, 0, img.width - 1), std::clamp(py, 0, img.height - 1)).*
                     channel);
    };
    return (c(x0, y0) * (1 - tx) + c(x0 + 1, y0) * tx) * (1 - ty) +
           (c(x0, y0 + 1) * (1 - tx) + c(x0 + 1, y0 + 1) * tx) * ty;
}

// Red of a plain part's stops at texel row `y`.
float StopsRed(const std::vector<PictureShape::Stop>& stops, float y) {
    if (y <= stops.front().y) return stops.front().color.r;
    for (size_t k = 1; k < stops.size(); ++k)
        if (y <= stops[k].y) {
            const float t = (y - stops[k - 1].y) / (stops[k].y - stops[k - 1].y);
            return stops[k - 1].color.r + (stops[k].color.r - stops[k - 1].color.r) * t;
        }
    return stops.back().color.r;
}

// Samples the picture finely: nothing left out may show, nothing marked opaque may blend.
void ExpectPromisesHold(const Image& img, const PictureShape& shape) {
    for (float y = 0.05f; y < img.height; y += 0.3f)
        for (float x = 0.05f; x < img.width; x += 0.3f) {
            const PictureShape::Band* in = nullptr;
            for (const auto& b : shape.bands)
                if (x >= b.x0 && x < b.x1 && y >= b.top && y < b.bottom) in = &b;
            if (in && y >= in->gapTop && y < in->gapBottom) in = nullptr;
            const float a = Sample(img, x, y, &Rgba::a) / 255.f;
            if (!in) {
                ASSERT_EQ(a, 0.f) << "left out but visible at " << x << ", " << y;
            } else if (y >= in->opaqueTop && y < in->opaqueBottom) {
                ASSERT_EQ(a, 1.f) << "marked opaque but blends at " << x << ", " << y;
            }
            if (in && !in->plain.empty() && y >= in->plainTop && y < in->opaqueBottom) {
                ASSERT_NEAR(StopsRed(in->plain, y), Sample(img, x, y, &Rgba::r), 1.01f)
                    << "plain strip off the picture at " << x << ", " << y;
            }
        }
}

// A slope: transparent sky above an outline with a soft edge falling to the right, opaque
// below.
Image Slope(int w, int h) {
    Image img(w, h);
    for (int x = 0; x < w; ++x) {
        const float top = h * (0.2f + 0.5f * x / w) + 3.f * std::sin(x * 0.3f);
        for (int y = 0; y < h; ++y) {
            const float d = y - top;
            const uint8_t a = d >= 1.f ? 255 : d <= 0.f ? 0 : uint8_t(d * 255.f);
            img.Set(x, y, {40, 160, 60, a});
        }
    }
    return img;
}

TEST(PictureShapeTest, OpaquePictureIsOneOpaqueBand) {
    Image img(64, 32);
    img.Fill({10, 20, 30, 255});
    img.Set(5, 5, {200, 20, 30, 255});
    const PictureShape s = PictureShape::Of(img);
    EXPECT_TRUE(s.opaque);
    ASSERT_EQ(s.bands.size(), 1u);
    // Rows under the odd texel are one colour, with a row to spare for filtering.
    const PictureShape::Band& b = s.bands[0];
    EXPECT_EQ(std::tie(b.x0, b.x1, b.top, b.bottom, b.opaqueTop, b.opaqueBottom),
              std::make_tuple(0, 64, 0, 32, 0, 32));
    EXPECT_EQ(b.plainTop, 7);
    EXPECT_EQ(b.plain, (std::vector<PictureShape::Stop>{{6.5f, {10, 20, 30, 255}},
                                                        {31.5f, {10, 20, 30, 255}}}));
    EXPECT_TRUE(s.gradient.empty());  // one row is not a single colour
}

TEST(PictureShapeTest, TransparentMarginsAreLeftOutWithATexelToSpare) {
    Image img(40, 30);
    for (int y = 10; y < 20; ++y)
        for (int x = 8; x < 30; ++x) img.Set(x, y, {255, 0, 0, 255});
    const PictureShape s = PictureShape::Of(img);
    EXPECT_FALSE(s.opaque);
    ASSERT_EQ(s.bands.size(), 1u);
    // Visible columns 8..29 and rows 10..19, a texel to spare; the sides of every row
    // blend, so no row is opaque across the band.
    const PictureShape::Band& b = s.bands[0];
    EXPECT_EQ(std::tie(b.x0, b.x1, b.top, b.bottom, b.opaqueTop, b.opaqueBottom),
              std::make_tuple(7, 31, 9, 21, 9, 9));
    ExpectPromisesHold(img, s);
}

TEST(PictureShapeTest, OpaqueRowsKeepATexelOffTheirBlendedNeighbours) {
    Image img(40, 30);
    for (int x = 0; x < 40; ++x) {
        img.Set(x, 9, {0, 0, 255, 100});
        for (int y = 10; y < 30; ++y) img.Set(x, y, {0, 0, 255, 255});
    }
    const PictureShape s = PictureShape::Of(img);
    ASSERT_EQ(s.bands.size(), 1u);
    const PictureShape::Band& b = s.bands[0];
    EXPECT_EQ(std::tie(b.x0, b.x1, b.top, b.bottom, b.opaqueTop, b.opaqueBottom),
              std::make_tuple(0, 40, 8, 30, 11, 30));
    ExpectPromisesHold(img, s);
}

TEST(PictureShapeTest, HillsAreTrimmedBandByBand) {
    const Image img = Slope(256, 96);
    const PictureShape s = PictureShape::Of(img, 64);
    ASSERT_EQ(s.bands.size(), 4u);
    for (size_t i = 0; i < s.bands.size(); ++i) {
        const auto& b = s.bands[i];
        EXPECT_EQ(b.x0, 64 * int(i));
        EXPECT_EQ(b.x1, 64 * int(i + 1));
        EXPECT_EQ(b.bottom, 96);
        EXPECT_EQ(b.opaqueBottom, 96);
        if (i > 0) {  // the outline falls: each band starts lower
            EXPECT_GT(b.top, s.bands[i - 1].top);
            EXPECT_GT(b.opaqueTop, s.bands[i - 1].opaqueTop);
        }
    }
    ExpectPromisesHold(img, s);
}

TEST(PictureShapeTest, PromisesHoldForScatteredShapes) {
    Image img(150, 70);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 150; ++x) {
            const float d1 = std::hypot(x - 30.f, y - 35.f), d2 = std::hypot(x - 120.f, y - 20.f);
            const float a = std::clamp(std::max(20.f - d1, 12.f - d2), 0.f, 1.f);
            img.Set(x, y, {255, 255, 255, uint8_t(a * 255.f)});
        }
    const PictureShape s = PictureShape::Of(img, 32);
    EXPECT_FALSE(s.bands.empty());
    ExpectPromisesHold(img, s);
}

// A cloud over a hill whose body darkens downwards, under a line of bushes.
Image CloudOverHill() {
    Image img(64, 120);
    for (int y = 10; y < 22; ++y)
        for (int x = 12; x < 40; ++x) img.Set(x, y, {255, 255, 255, 230});
    for (int y = 60; y < 120; ++y) {
        const uint8_t shade = uint8_t(200 - (y - 60) * 2);
        for (int x = 0; x < 64; ++x) img.Set(x, y, {shade, 150, 60, 255});
    }
    for (int x = 0; x < 64; x += 5) img.Set(x, 62, {20, 90, 30, 255});  // bushes
    return img;
}

TEST(PictureShapeTest, EmptyRowsBetweenCloudAndHillAreSkipped) {
    const Image img = CloudOverHill();
    const PictureShape s = PictureShape::Of(img);
    ASSERT_EQ(s.bands.size(), 1u);
    const PictureShape::Band& b = s.bands[0];
    EXPECT_EQ(b.top, 9);
    // Rows 22..59 are empty; a row at each end stays for filtered sampling.
    EXPECT_EQ(b.gapTop, 23);
    EXPECT_EQ(b.gapBottom, 59);
    ExpectPromisesHold(img, s);
}

TEST(PictureShapeTest, OneColourRowsAtTheFootDrawAsStrips) {
    const Image img = CloudOverHill();
    const PictureShape s = PictureShape::Of(img);
    ASSERT_EQ(s.bands.size(), 1u);
    const PictureShape::Band& b = s.bands[0];
    EXPECT_EQ(b.opaqueTop, 61);
    // Rows from 63 on are one colour each; the darkening is linear, so two stops do.
    EXPECT_EQ(b.plainTop, 64);
    EXPECT_EQ(b.plain.size(), 2u);
    ExpectPromisesHold(img, s);
}

TEST(PictureShapeTest, ThinRunsAreNotWorthAPiece) {
    Image img(32, 40);
    for (int x = 0; x < 32; ++x) {
        img.Set(x, 5, {255, 255, 255, 255});  // three empty rows under it: no gap
        img.Set(x, 9, {30, 30, 30, 255});
        for (int y = 10; y < 40; ++y)
            img.Set(x, y, {uint8_t(x * 3), 90, 40, 255});  // no plain rows
    }
    const PictureShape s = PictureShape::Of(img);
    ASSERT_EQ(s.bands.size(), 1u);
    EXPECT_EQ(s.bands[0].gapTop, s.bands[0].gapBottom);
    EXPECT_TRUE(s.bands[0].plain.empty());
    ExpectPromisesHold(img, s);
}

TEST(PictureShapeTest, InvisiblePictureHasNothingToDraw) {
    const PictureShape s = PictureShape::Of(Image(16, 16));
    EXPECT_TRUE(s.bands.empty());
    EXPECT_FALSE(s.opaque);
}

TEST(PictureShapeTest, RowsOfOneColourBecomeGradientStops) {
    // Linear from blue to white down to row 99, then flat: two segments.
    Image img(8, 140);
    for (int y = 0; y < 140; ++y) {
        const float t = std::min(1.f, y / 99.f);
        const Rgba c{uint8_t(40 + 215 * t), uint8_t(90 + 165 * t), 255, 255};
        for (int x = 0; x < 8; ++x) img.Set(x, y, c);
    }
    const PictureShape s = PictureShape::Of(img);
    ASSERT_GE(s.gradient.size(), 3u);
    EXPECT_LE(s.gradient.size(), 5u);
    EXPECT_EQ(s.gradient.front().y, 0.5f);
    EXPECT_EQ(s.gradient.back().y, 139.5f);
    // Every row lies within a level of the line between its stops.
    for (int y = 0; y < 140; ++y) {
        const float c = y + 0.5f;
        size_t k = 1;
        while (k + 1 < s.gradient.size() && s.gradient[k].y < c) ++k;
        const auto& a = s.gradient[k - 1];
        const auto& b = s.gradient[k];
        const float t = (c - a.y) / (b.y - a.y);
        EXPECT_NEAR(a.color.r + (b.color.r - a.color.r) * t, img.At(0, y).r, 1.f) << y;
        EXPECT_NEAR(a.color.g + (b.color.g - a.color.g) * t, img.At(0, y).g, 1.f) << y;
    }
}

}  // namespace
}  // namespace dw
