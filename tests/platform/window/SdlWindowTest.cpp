/*
 * Checks how the SDL window turns system events into engine state: pausing, released keys, full
 * screen and quitting. The fixture loads a scene whose one object records pause calls, then opens
 * a hidden window tied to the engine's input. Tests build SDL events by hand and pass them
 * straight to the window, so effects can be read at once without an event queue or a frame. The
 * last test covers the logging URL opener and needs no window.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "EngineHarness.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/UrlOpener.h"
#include "support/CapturingLogSink.h"

namespace dw {
namespace {

// Writes into a list it does not own, so the list must outlive the scene that holds this object.
struct PauseLog : Behaviour {
    std::vector<bool>* log;
    explicit PauseLog(std::vector<bool>* l) : log(l) {}
    void OnApplicationPause(bool paused) override { log->push_back(paused); }
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The final 0 leaves a driver already set in the environment alone; the dummy one is just
        // the fallback.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SceneTable t;
        t.Add("W", [this](Scene& s) { s.CreateObject("P").AddComponent<PauseLog>(&pauses); });
        harness = std::make_unique<test::EngineHarness>(std::move(t));
        // Loaded before any event is sent, so that the recorder is there to hear the first pause.
        harness->engine->LoadSceneNow(0);
        WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        window = SdlWindow::Open(o, harness->engine->input());
        // Where no window can be opened the test bodies are skipped, so they may use window
        // without a null check.
        if (!window) GTEST_SKIP() << "no video driver";
    }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        window->HandleEvent(e, engine());
    }
    Engine& engine() { return *harness->engine; }

    // Declared before the engine harness, and so destroyed after it, because the recorder in the
    // scene points here. The window comes last and goes first, as it was opened on the engine's
    // input.
    std::vector<bool> pauses;
    std::unique_ptr<test::EngineHarness> harness;
    std::unique_ptr<SdlWindow> window;
};

TEST_F(WindowTest, OpensAtTheDefaultSizeWithARenderer) {
    EXPECT_EQ(window->windowSize(), (Vec2{1280.f, 720.f}));
    EXPECT_EQ(window->drawableSize(), (Vec2{1280.f, 720.f}));
    EXPECT_FALSE(window->sdlDevice().driverName().empty());
    EXPECT_STREQ(SDL_GetWindowTitle(window->handle()), "Dunewhirl");
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    EXPECT_FALSE(window->textInputActive());
    window->StartTextInput();
    EXPECT_TRUE(window->textInputActive());
    window->StopTextInput();
}

TEST_F(WindowTest, LeavingPausesAndLetsGoOfKeysComingBackResumes) {
    engine().input().KeyDown(Key::Right);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(engine().paused());
    // No key-up was ever sent: losing the focus itself lets go of the key, which would otherwise
    // stay held.
    EXPECT_FALSE(engine().input().GetKey(Key::Right));
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised
    EXPECT_TRUE(engine().paused());
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(engine().paused());
    // Four window events but two calls: the second reason to pause is not reported again, and the
    // resume comes once the window is both focused and restored.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

// F11 and the options panel switch the same full screen: the game hears of every F11 so it
// can store the choice; a switch by the panel is not reported back.
TEST_F(WindowTest, F11SwitchesFullScreenAndTellsTheGame) {
    std::vector<bool> told;
    window->SetFullscreenListener([&told](bool on) { told.push_back(on); });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    e.key.keysym.sym = SDLK_F11;
    window->HandleEvent(e, engine());
    EXPECT_TRUE(window->fullscreen());
    e.key.repeat = 1;  // a held key does not flip it back and forth
    window->HandleEvent(e, engine());
    EXPECT_TRUE(window->fullscreen());
    window->SetFullscreen(false);
    EXPECT_FALSE(window->fullscreen());
    // One entry, from the first F11. Neither the key repeat nor the direct SetFullscreen call adds
    // another.
    EXPECT_EQ(told, (std::vector<bool>{true}));
}

// Vsync switches on the live renderer where the driver can; where it cannot, the window
// keeps what it had and says why.
TEST_F(WindowTest, VsyncSwitchesOnTheLiveRendererOrReportsWhyNot) {
    EXPECT_FALSE(window->vsync());
    // Set up before the switch so that it catches the message logged when the driver refuses.
    CapturingLogSink log;
    const bool switched = window->SetVsync(true);
    // The result depends on the driver, so the test accepts either, but the returned value and the
    // window's own state must agree.
    EXPECT_EQ(window->vsync(), switched);
    if (switched) {
        EXPECT_TRUE(window->SetVsync(false));
        EXPECT_FALSE(window->vsync());
    } else {
        EXPECT_TRUE(log.HasFragment("cannot switch vsync"));
    }
}

TEST_F(WindowTest, ClosingAsksTheGameToQuit) {
    EXPECT_FALSE(engine().quitRequested());
    // Closing raises a quit request on the engine, and the window object stays in place until the
    // fixture lets it go.
    Window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(engine().quitRequested());
}

TEST(UrlOpenerTest, HeadlessOnlyLogs) {
    CapturingLogSink log;
    LoggingUrlOpener opener;
    // Reports success and keeps the address in opened(), so a test can check which links were
    // asked for.
    EXPECT_TRUE(opener.OpenUrl("https://example.org/privacy"));
    EXPECT_TRUE(log.Has("open url https://example.org/privacy"));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.org/privacy"}));
}

}  // namespace
}  // namespace dw
