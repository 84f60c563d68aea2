// The options panel as a player uses it, on the real menu scene: each change stored and in
// force at once (the mixer's group volumes, the display, the canvases' scale), the keys'
// focus ring moving a slider, and the options kept when the game is started again.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "app/GameRunner.h"
#include "app/Presentation.h"
#include "content/GameScenes.h"
#include "menu/MenuFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Display.h"
#include "state/DateText.h"
#include "state/GameOptions.h"
#include "state/Keys.h"
#include "support/CapturingLogSink.h"
#include "support/TempDir.h"

namespace dw {
namespace {

// Ends in a slash, so a control's name can be appended directly.
constexpr char kPanel[] = "Canvas/optionsPanel/Window/";

// The group volumes are static and outlive an engine, so a test that changes them must put them
// back or the next one starts with them.
void ResetListener() {
    AudioListener::SetGroupVolume(AudioGroup::Music, 1.f);
    AudioListener::SetGroupVolume(AudioGroup::Effects, 1.f);
}

// The menu headless, as the game assembles it, with a returning player's store.
class OptionsMenu : public ::testing::Test {
  protected:
    // The order matters: the clock, the seed and the stored first-launch mark are set before the
    // engine is built on them, the presentation is made from the engine, and the display and
    // screen size are in place before the scene loads. The 30 frames give the menu half a second
    // of game time to settle.
    OptionsMenu() : store(Store::InMemory()) {
        clock.Set(*ParseDateText("06/15/2026 12:00:00"));
        seeds.Fix(7);
        store->SetInt(keys::kFirstLaunch, 1);
        engine = std::make_unique<Engine>(
            MakeGameScenes(test::MenuFixture::Assets()),
            EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds});
        presentation = Presentation::Create(*engine, test::MenuFixture::Assets(), true);
        engine->SetDisplay(&presentation->display());
        presentation->SetScreenSize({1280.f, 720.f});
        engine->LoadSceneNow(0);
        Frames(30);
    }
    // Shuts the engine down while the presentation still exists, then clears the engine's display
    // pointer before the presentation that lends it goes. The engine is destroyed after the
    // presentation, which was created from it.
    ~OptionsMenu() override {
        engine->Shutdown();
        engine->SetDisplay(nullptr);
        presentation.reset();
        engine.reset();
        ResetListener();
    }
    // Steps the game by a fixed sixtieth of a second, so the outcome does not depend on how fast
    // the test runs.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.f / 60.f);
    }
    // Lets 40 frames, about 0.67 s of game time, pass after the click before the caller looks at
    // the result. The assertion leaves only this helper, so the calling test carries on after a
    // missed click.
    void Click(const std::string& path) {
        ASSERT_TRUE(presentation->ui().ClickAt(path)) << path;
        Frames(40);
    }
    // The press and the release each get a frame of their own, so two taps of the same key count
    // as two presses.
    void Tap(Key key) {
        engine->input().KeyDown(key);
        Frames(1);
        engine->input().KeyUp(key);
        Frames(1);
    }
    // A missing object or one without a text gives "?", which fails the caller's comparison
    // instead of crashing on a null pointer.
    std::string Shown(const std::string& path) {
        SceneObject* o = engine->FindPath(path);
        return o && o->GetComponent<ui::Text>() ? o->GetComponent<ui::Text>()->text() : "?";
    }
    float MenuScale() {
        return engine->FindPath("Canvas")->GetComponent<ui::Canvas>()->ScaleFactor();
    }
    // The options panel takes the place of the settings panel, so finding both at once is an
    // error.
    void OpenOptions() {
        Click("Canvas/TopBar/Settings");
        Click("Canvas/settingsPanel/Window/Options");
        ASSERT_TRUE(engine->FindPath("Canvas/optionsPanel"));
        ASSERT_FALSE(engine->FindPath("Canvas/settingsPanel"));
    }

    // The seeds are built from the clock, so the clock must be declared before them.
    Clock clock;
    SeedSource seeds{clock};
    std::unique_ptr<Store> store;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Presentation> presentation;
};

TEST_F(OptionsMenu, EveryChangeIsStoredAndInForceAtOnce) {
    OpenOptions();
    Mixer* mixer = AudioListener::mixer();
    ASSERT_TRUE(mixer);
    Display& display = presentation->display();
    // The default of -1 tells a switch that was never stored from one stored as 0.
    const int soundSwitch = store->GetInt(keys::kSoundSettings, -1);
    const float listener = AudioListener::volume();

    // A click at the middle of the music slider: half loudness, music only.
    Click(std::string(kPanel) + "MusicVolume");
    // The store holds a whole percentage and the mixer a fraction: 50 becomes 0.5. The effects
    // group must still be at 1.
    EXPECT_EQ(store->GetInt(keys::kMusicVolume), 50);
    EXPECT_FLOAT_EQ(mixer->groupVolume(AudioGroup::Music), 0.5f);
    EXPECT_FLOAT_EQ(mixer->groupVolume(AudioGroup::Effects), 1.f);
    EXPECT_EQ(Shown(std::string(kPanel) + "MusicValue"), "50 %");
    Click(std::string(kPanel) + "EffectsVolume");
    EXPECT_FLOAT_EQ(mixer->groupVolume(AudioGroup::Effects), 0.5f);
    // The sound switch is left as it was.
    EXPECT_EQ(store->GetInt(keys::kSoundSettings, -1), soundSwitch);
    EXPECT_EQ(AudioListener::volume(), listener);
    EXPECT_EQ(mixer->masterVolume(), listener);

    Click(std::string(kPanel) + "Fullscreen");
    EXPECT_TRUE(display.fullscreen());
    EXPECT_EQ(store->GetString(keys::kDisplayMode), "fullscreen");
    Click(std::string(kPanel) + "Vsync");
    EXPECT_FALSE(display.vsync());
    EXPECT_EQ(store->GetInt(keys::kVsync), 0);

    // The cap starts at its default, Off, so the first click gives 30 and the fifth comes round to
    // 0, which is shown as "Off".
    const int caps[] = {30, 60, 120, 144, 0};
    for (int cap : caps) {
        Click(std::string(kPanel) + "FrameCap");
        EXPECT_EQ(display.frameCap(), cap);
        EXPECT_EQ(store->GetInt(keys::kFrameCap), cap);
        EXPECT_EQ(Shown(std::string(kPanel) + "FrameCap/Text"),
                  cap ? std::to_string(cap) + " FPS" : "Off");
    }

    // Taken before the click, because the interface scale multiplies the factor the canvas already
    // has for this screen size: three quarters of it at 75 %.
    const float fitted = MenuScale();
    Click(std::string(kPanel) + "InterfaceScale");
    EXPECT_EQ(store->GetInt(keys::kInterfaceScale), 75);
    EXPECT_FLOAT_EQ(display.interfaceScale(), 0.75f);
    EXPECT_FLOAT_EQ(MenuScale(), fitted * 0.75f);
    EXPECT_EQ(Shown(std::string(kPanel) + "InterfaceScale/Text"), "75 %");

    // Saved as it changed: nothing waits for the quit.
    EXPECT_FALSE(store->HasPendingChanges());
    // Comparing the whole struct also catches a change to an option by a click meant for another
    // one.
    EXPECT_EQ(ReadGameOptions(*store), (GameOptions{.musicVolume = 50,
                                                    .effectsVolume = 50,
                                                    .fullscreen = true,
                                                    .vsync = false,
                                                    .frameCap = 0,
                                                    .interfaceScale = 75}));
}

TEST_F(OptionsMenu, TheFocusRingReachesTheSlidersAndLeftAndRightMoveThem) {
    Tap(Key::Up);  // the ring shows
    OpenOptions();
    auto* music =
        engine->FindPath(std::string(kPanel) + "MusicVolume")->GetComponent<ui::Slider>();
    ui::FocusNavigator& ring = presentation->ui().navigator();
    // At most eight presses, so a slider the ring cannot reach fails the next assertion instead of
    // looping for ever.
    for (int i = 0; i < 8 && ring.focused() != music; ++i) Tap(Key::Up);
    ASSERT_EQ(ring.focused(), music);
    // Each press moves the slider by ten: from 100 two steps left give 80, and one step right
    // gives 90.
    Tap(Key::Left);
    Tap(Key::Left);
    EXPECT_EQ(store->GetInt(keys::kMusicVolume), 80);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Music), 0.8f);
    Tap(Key::Right);
    EXPECT_EQ(store->GetInt(keys::kMusicVolume), 90);
    Tap(Key::Down);  // on to the effects
    // The effects were still at 100, so a stored 90 shows that the ring had moved on and the key
    // reached this slider.
    Tap(Key::Left);
    EXPECT_EQ(store->GetInt(keys::kEffectsVolume), 90);
}

TEST_F(OptionsMenu, ThePanelShowsWhatIsStoredEachTimeItOpens) {
    OpenOptions();
    // F11 switched full screen while the panel was closed.
    Click(std::string(kPanel) + "Back");
    EXPECT_TRUE(engine->FindPath("Canvas/settingsPanel"));
    // Written straight to the store, past the panel, so the box can show it only by reading the
    // store again when the panel opens.
    WriteFullscreen(*store, true);
    // 77 is not one of the caps the button steps through.
    store->SetInt(keys::kFrameCap, 77);  // damaged since: shown as its default
    // Created after the bad value is stored and just before the panel opens, so it holds only what
    // the reopening logs.
    CapturingLogSink log;
    Click("Canvas/settingsPanel/Window/Options");
    auto* box = engine->FindPath(std::string(kPanel) + "Fullscreen")->GetComponent<ui::Toggle>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isOn());
    EXPECT_EQ(Shown(std::string(kPanel) + "FrameCap/Text"), "Off");
    EXPECT_FALSE(log.HasFragment("FrameCap")) << "the start of the game reported it already";
}

// Two runs of the game itself on one data folder: the options set in the first are read
// and put in force at the second's start.
TEST(Options, SurviveARestartOfTheGame) {
    test::TempDir dir;
    const auto script = dir.path() / "options.txt";
    // The stream is a temporary that closes at the end of the statement, so the script is complete
    // on disk before the game reads it. The two clicks on the frame cap go from Off to 30 and then
    // to 60.
    std::ofstream(script) << "frames 30\n"
                             "click Canvas/TopBar/Settings\n"
                             "frames 40\n"
                             "click Canvas/settingsPanel/Window/Options\n"
                             "frames 40\n"
                             "click Canvas/optionsPanel/Window/MusicVolume\n"
                             "click Canvas/optionsPanel/Window/FrameCap\n"
                             "click Canvas/optionsPanel/Window/FrameCap\n"
                             "frames 2\n"
                             "click Canvas/optionsPanel/Window/InterfaceScale\n"
                             "frames 2\n"
                             "quit\n";
    {
        // Marks the player as a returning one, then saves and closes the store before the game
        // opens the same folder.
        auto store = Store::Open(dir.path() / "data");
        store->SetInt(keys::kFirstLaunch, 1);
        store->Save();
    }
    PlayOptions first;
    first.headless = true;
    first.dataDir = dir.path() / "data";
    first.script = script.string();
    first.now = "06/15/2026 12:00:00";
    std::ostringstream err;
    ASSERT_EQ(RunGame(first, err), 0) << err.str();
    // Both runs share this process and its static group volumes. Without the reset the first run's
    // 0.5 would still be there, and the last check would pass even if the second run never applied
    // the stored options.
    ResetListener();

    // Created after the first run, so the options line must come from the second.
    CapturingLogSink log;
    PlayOptions second;
    second.headless = true;
    second.dataDir = first.dataDir;
    // The second run has no script to quit it, so it is limited to three frames.
    second.frames = 3;
    ASSERT_EQ(RunGame(second, err), 0) << err.str();
    // Music, frame cap and interface scale come from the script's clicks; the effects, the window
    // and vsync were not touched and show their defaults.
    EXPECT_TRUE(log.Has("options: music 50 %, effects 100 %, window, vsync on, frame cap 60, "
                        "interface 75 %"));
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Music), 0.5f);
    ResetListener();
}

}  // namespace
}  // namespace dw
