/*
 * Draws through the SDL device into a 160 x 120 software target and checks the pixels read back.
 * The first tests compare single pixels with colours worked out by hand. The last draws one mixed
 * frame twice, with the queue's shortcuts off and then at their defaults, and wants the same
 * picture from fewer batches. Pixels are read before Present, batch counts after it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/render/Image.h"
#include "platform/render/SdlRenderDevice.h"
#include "support/SoftwareRenderer.h"

namespace dw {
namespace {

using SdlDevice = test::SoftwareRenderer<160, 120>;

TEST_F(SdlDevice, DrawsQuadsAndTrianglesAndReadsThemBack) {
    ASSERT_EQ(device->OutputSize(), (Vec2{160.f, 120.f}));
    Image white(4, 4);
    white.Fill({255, 255, 255, 255});
    const TextureId tex = device->CreateTexture(white);
    ASSERT_TRUE(tex);
    EXPECT_EQ(device->TextureSize(tex), (Vec2{4.f, 4.f}));

    device->Clear(Color::Hex(0x0000ff));
    const Vec2 quad[4] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    // The texture is plain white, so the tint alone decides the colour read back.
    device->DrawQuad(tex, {0, 0, 4, 4}, quad, Color::Hex(0xff0000));
    const std::vector<Vertex> tri = {{{100, 10}, Color::Hex(0x00ff00), {}},
                                     {{150, 10}, Color::Hex(0x00ff00), {}},
                                     {{150, 60}, Color::Hex(0x00ff00), {}}};
    device->DrawTriangles({}, tri, {0, 1, 2});
    // Half-transparent white over blue blends.
    const Vec2 veil[4] = {{10, 80}, {50, 80}, {50, 110}, {10, 110}};
    device->DrawQuad({}, {}, veil, Color{1.f, 1.f, 1.f, 0.5f});
    // The quad, the triangle and the veil count; Clear does not.
    EXPECT_EQ(device->drawCallsThisFrame(), 3);

    Image frame;
    ASSERT_TRUE(device->ReadPixels(frame));
    ASSERT_EQ(frame.width, 160);
    ASSERT_EQ(frame.height, 120);
    EXPECT_EQ(frame.At(5, 5), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(frame.At(30, 30), (Rgba{255, 0, 0, 255}));
    // The slanted edge from (100, 10) to (150, 60) is the line y = x - 90. At x = 145 it lies at
    // 55, so row 20 is inside; at x = 105 it lies at 15, so row 50 is outside.
    EXPECT_EQ(frame.At(145, 20), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(frame.At(105, 50), (Rgba{0, 0, 255, 255}));  // outside the triangle
    // Half white over blue gives red 0.5 * 255 = 127.5 and leaves blue at 255; the tolerance takes
    // up rounding.
    const Rgba mixed = frame.At(30, 95);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 255, 2);

    device->Present();
    EXPECT_EQ(device->drawCallsThisFrame(), 0);

    // A replaced picture of another size keeps its id.
    device->UpdateTexture(tex, Image(8, 2));
    EXPECT_EQ(device->TextureSize(tex), (Vec2{8.f, 2.f}));
    device->DestroyTexture(tex);
    EXPECT_EQ(device->TextureSize(tex), (Vec2{}));
}

TEST_F(SdlDevice, ClipLimitsDrawing) {
    device->Clear(Color::Black());
    device->SetClip(RectF{0, 0, 80, 120});
    // The quad covers the whole target, so only the clip can keep x = 120 black.
    const Vec2 all[4] = {{0, 0}, {160, 0}, {160, 120}, {0, 120}};
    device->DrawQuad({}, {}, all, Color::White());
    device->SetClip(std::nullopt);
    Image frame;
    ASSERT_TRUE(device->ReadPixels(frame));
    EXPECT_EQ(frame.At(40, 60), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(frame.At(120, 60), (Rgba{0, 0, 0, 255}));
}

// Draws of every kind the queue treats differently: covered, cut, clipped, merged, tinted.
void DrawMixedFrame(SdlRenderDevice& device, TextureId checker, TextureId blob) {
    auto quad = [&](TextureId t, RectF src, float x, float y, float w, float h, Color tint,
                    Coverage coverage = Coverage::Blended) {
        const Vec2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        device.DrawQuad(t, src, c, tint, coverage);
    };
    device.Clear(Color::Hex(0x2040ff));
    // Reaches from (-0.3, -0.2) to (160.4, 120.2), past every edge of the target, so the clear
    // colour ends up fully covered.
    quad(checker, {0, 0, 16, 16}, -0.3f, -0.2f, 160.7f, 120.4f, Color::White());
    const std::vector<Vertex> sky = {{{0, 0}, Color::Hex(0x80c0ff), {}},
                                     {{160, 0}, Color::Hex(0x80c0ff), {}},
                                     {{160, 60.5f}, Color::Hex(0xffffff), {}},
                                     {{0, 60.5f}, Color::Hex(0xffffff), {}}};
    device.DrawTriangles({}, sky, {0, 1, 2, 0, 2, 3});
    // Quads 24.4 wide at steps of 25 never overlap, so the two alternating textures could be
    // grouped without changing the picture.
    for (int i = 0; i < 6; ++i)
        quad(i % 2 ? blob : checker, {2, 2, 12, 12}, 5.5f + i * 25.f, 30.25f, 24.4f, 24.4f,
             Color::White());
    const std::vector<Vertex> tilted = {{{20, 70}, Color::White(), {0, 0}},
                                        {{70, 60}, Color::White(), {1, 0}},
                                        {{80, 110}, Color::White(), {1, 1}},
                                        {{30, 118}, Color::White(), {0, 1}}};
    device.DrawTriangles(blob, tilted, {0, 1, 2, 0, 2, 3});
    // Spans rows 40.3 to 60.4 and so hides only the lower part of quads in the row above, which
    // end at 54.65. The opaque mark holds because each checker texel has alpha 255.
    quad(checker, {0, 0, 16, 8}, 10.6f, 40.3f, 90.2f, 20.1f, Color::White(), Coverage::Opaque);
    quad(checker, {0, 0, 16, 16}, 40.5f, 80.5f, 60.f, 30.f, {1.f, 0.6f, 0.6f, 0.7f});
    device.SetClip(RectF{50.5f, 0, 60, 120});
    quad({}, {}, 0, 90, 160, 20, Color::Hex(0x30a030));
    device.SetClip(std::nullopt);
    quad(blob, {0, 0, 16, 16}, 100, 70, 16, 16, Color::White());  // texel for pixel
    quad(blob, {0, 0, 16, 16}, 130.25f, 70.75f, 20, 30, Color::White());
}

TEST_F(SdlDevice, QueuedFrameLooksLikeTheDrawsInOrder) {
    Image checker(16, 16), blob(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            checker.Set(x, y,
                        (x / 2 + y / 2) % 2 ? Rgba{230, 80, 40, 255} : Rgba{40, 90, 220, 255});
            // Alpha falls from full at distance 7 from the centre to nothing at 8: texel (7, 0) is
            // 7.52 away and gets 123, giving the blob a soft rim.
            const float d = std::hypot(x - 7.5f, y - 7.5f);
            blob.Set(x, y,
                     {uint8_t(x * 15), 200, uint8_t(y * 15),
                      uint8_t(std::clamp(8.f - d, 0.f, 1.f) * 255)});
        }
    const TextureId a = device->CreateTexture(checker), b = device->CreateTexture(blob);

    // The dummy video driver gives SDL's software renderer, which keeps partly hidden
    // draws whole (see SetOptions); everything else the queue does must not show.
    ASSERT_EQ(device->driverName(), "software");
    // Kept before SetOptions replaces them, so that the second run can restore them.
    const DrawQueue::Options defaults = device->options();
    EXPECT_FALSE(defaults.cutHidden);
    DrawQueue::Options plain;
    plain.cullHidden = plain.merge = plain.skipCoveredClear = plain.nearestWhenExact =
        plain.unblendOpaque = false;
    device->SetOptions(plain);
    DrawMixedFrame(*device, a, b);
    Image expected;
    ASSERT_TRUE(device->ReadPixels(expected));
    device->Present();
    const int plainBatches = device->lastFrameBatches();

    device->SetOptions(defaults);
    DrawMixedFrame(*device, a, b);
    Image frame;
    ASSERT_TRUE(device->ReadPixels(frame));
    device->Present();
    // Without this, a queue that ignored its options would pass the pixel comparison too.
    EXPECT_LT(device->lastFrameBatches(), plainBatches);
    // Pixels must match exactly. Each mismatch is counted, but only the first five are reported
    // one by one, to keep a bad run readable.
    int differing = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (!(frame.At(x, y) == expected.At(x, y)) && differing++ < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y;
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace dw
