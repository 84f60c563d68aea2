// A level played with a pad SDL makes (its virtual game controller): Start pauses and
// resumes, and a pad pulled out mid-run pauses the run and never resumes it.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "MenuFixture.h"
#include "platform/core/Engine.h"
#include "platform/input/SdlInput.h"
#include "platform/input/VirtualPad.h"

namespace dw {
namespace {

struct PadLevel {
    PadLevel() {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        sdl = std::make_unique<SdlInput>(f.engine().input());
        pad = VirtualPad::Plug("Player pad");
        f.LoadReturningMenu();
        f.engine().LoadSceneNow(*f.engine().sceneTable().IndexOf("Map1"));
        f.harness.RunFor(4.0);  // past the start lights
    }
    ~PadLevel() {
        sdl.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    /// SDL's events into the game's input, then a frame, as the window's loop does.
    void Frame() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl->Handle(e, {1.f, 1.f}, {1280.f, 720.f});
        f.harness.Frames(1);
    }
    void Tap(int button) {
        pad->SetButton(button, true);
        Frame();
        pad->SetButton(button, false);
        Frame();
    }
    bool Paused() { return f.Shown("Canvas Panels/PausePanel"); }

    test::MenuFixture f;
    std::unique_ptr<SdlInput> sdl;
    std::unique_ptr<VirtualPad> pad;
};

TEST(GamepadPlay, StartPausesAndResumes) {
    PadLevel l;
    ASSERT_TRUE(l.pad);
    l.Frame();
    ASSERT_EQ(l.sdl->controllerCount(), 1);
    l.Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(l.Paused());
    EXPECT_EQ(l.f.engine().time().timeScale, 0.f);
    l.Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(l.Paused());
    EXPECT_GT(l.f.engine().time().timeScale, 0.f);
}

TEST(GamepadPlay, APadUnpluggedMidRunPausesItAndNeverResumesIt) {
    PadLevel l;
    ASSERT_TRUE(l.pad);
    auto spare = VirtualPad::Plug("Spare pad");
    l.Frame();
    ASSERT_EQ(l.sdl->controllerCount(), 2);
    l.pad->SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.f);
    l.Frame();
    ASSERT_FALSE(l.Paused());
    l.pad.reset();  // pulled out with the trigger held
    l.Frame();
    EXPECT_TRUE(l.Paused());
    EXPECT_EQ(l.f.engine().time().timeScale, 0.f);
    EXPECT_EQ(l.f.engine().input().GetAxisRaw("Vertical"), 0.f) << "the trigger is let go";

    spare.reset();  // a second one gone while paused: still paused
    l.Frame();
    l.Frame();
    EXPECT_TRUE(l.Paused());
    EXPECT_EQ(l.sdl->controllerCount(), 0);
}

}  // namespace
}  // namespace dw
