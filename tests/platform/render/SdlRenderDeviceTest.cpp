#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/render/Image.h"
#include "platform/render/SdlRenderDevice.h"

namespace dw {
namespace {

// A real SDL renderer on the dummy video driver (software), read back pixel by pixel.
class SdlDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 160, 120, SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << SDL_GetError();
        device = SdlRenderDevice::Create(window, false);
        if (!device) GTEST_SKIP() << "no renderer";
    }
    void TearDown() override {
        device.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
};

TEST_F(SdlDevice, DrawsQuadsAndTrianglesAndReadsThemBack) {
    ASSERT_EQ(device->OutputSize(), (Vec2{160.f, 120.f}));
    Image white(4, 4);
    white.Fill({255, 255, 255, 255});
    const TextureId tex = device->CreateTexture(white);
    ASSERT_TRUE(tex);
    EXPECT_EQ(device->TextureSize(tex), (Vec2{4.f, 4.f}));

    device->Clear(Color::Hex(0x0000ff));
    const Vec2 quad[4] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    device->DrawQuad(tex, {0, 0, 4, 4}, quad, Color::Hex(0xff0000));
    const std::vector<Vertex> tri = {{{100, 10}, Color::Hex(0x00ff00), {}},
                                     {{150, 10}, Color::Hex(0x00ff00), {}},
                                     {{150, 60}, Color::Hex(0x00ff00), {}}};
    device->DrawTriangles({}, tri, {0, 1, 2});
    // Half-transparent white over blue blends.
    const Vec2 veil[4] = {{10, 80}, {50, 80}, {50, 110}, {10, 110}};
    device->DrawQuad({}, {}, veil, Color{1.f, 1.f, 1.f, 0.5f});
    EXPECT_EQ(device->drawCallsThisFrame(), 3);

    Image frame;
    ASSERT_TRUE(device->ReadPixels(frame));
    ASSERT_EQ(frame.width, 160);
    ASSERT_EQ(frame.height, 120);
    EXPECT_EQ(frame.At(5, 5), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(frame.At(30, 30), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(frame.At(145, 20), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(frame.At(105, 50), (Rgba{0, 0, 255, 255}));  // outside the triangle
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
    const Vec2 all[4] = {{0, 0}, {160, 0}, {160, 120}, {0, 120}};
    device->DrawQuad({}, {}, all, Color::White());
    device->SetClip(std::nullopt);
    Image frame;
    ASSERT_TRUE(device->ReadPixels(frame));
    EXPECT_EQ(frame.At(40, 60), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(frame.At(120, 60), (Rgba{0, 0, 0, 255}));
}

}  // namespace
}  // namespace dw
