#pragma once
// A real SDL renderer on the dummy video driver (SDL's software renderer) in a hidden
// window of the given size, read back pixel by pixel. Tests skip where SDL cannot make one.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/render/SdlRenderDevice.h"

namespace dw::test {

template <int Width, int Height>
class SoftwareRenderer : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, Width, Height, SDL_WINDOW_HIDDEN);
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

}  // namespace dw::test
