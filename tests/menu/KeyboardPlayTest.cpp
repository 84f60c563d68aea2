// The menu and a level played with keys alone: the focus starts on DRIVE, the back keys
// close panels and ask before quitting, Escape and P pause and resume a run, and the
// on-screen pedals follow the keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/Translator.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"

namespace dw {
namespace {

void Tap(test::MenuFixture& f, Key key) {
    f.engine().input().KeyDown(key);
    f.harness.Frames(1);
    f.engine().input().KeyUp(key);
    f.harness.Frames(1);
}

std::string Focused(test::MenuFixture& f) {
    auto* s = f.ui.navigator().focused();
    return s ? s->gameObject().Path() : "";
}

TEST(KeyboardPlay, HomeOpensWithDriveFocusedAndEnterStartsARun) {
    test::MenuFixture f;
    f.LoadReturningMenu();
    f.harness.Frames(1);
    EXPECT_EQ(Focused(f), "Canvas/Home/Drive");
    Tap(f, Key::Return);
    EXPECT_TRUE(f.Shown("Overlay/loadingPanel"));
    f.harness.RunFor(4.0);
    EXPECT_EQ(f.sceneName(), "Map1easy");
}

TEST(KeyboardPlay, BackKeysClosePanelsThenAskBeforeQuitting) {
    test::MenuFixture f;
    f.LoadReturningMenu();
    ASSERT_TRUE(f.Click("Canvas/Home/CarStage/Garage"));
    f.harness.Frames(30);
    ASSERT_TRUE(f.Shown("Canvas/vehiclesPanel"));
    Tap(f, Key::Backspace);
    f.harness.Frames(30);
    EXPECT_FALSE(f.Shown("Canvas/vehiclesPanel"));
    EXPECT_FALSE(f.Shown("Overlay/quitPrompt"));

    Tap(f, Key::Escape);  // nothing left to close: the game asks
    ASSERT_TRUE(f.Shown("Overlay/quitPrompt"));
    Tap(f, Key::Escape);  // and the back key answers "stay"
    EXPECT_FALSE(f.Shown("Overlay/quitPrompt"));
    EXPECT_FALSE(f.engine().quitRequested());

    Tap(f, Key::Escape);
    Tap(f, Key::Down);  // the ring comes onto the prompt's first choice
    EXPECT_EQ(Focused(f), "Overlay/quitPrompt/Window/Stay");
    Tap(f, Key::Right);
    EXPECT_EQ(Focused(f), "Overlay/quitPrompt/Window/Quit");
    Tap(f, Key::Return);
    EXPECT_TRUE(f.engine().quitRequested());
}

// Every panel of the menu's layers, however it came to show, is closed by the back key
// before the game asks about quitting.
TEST(KeyboardPlay, TheBackKeyClosesEveryPanelBeforeItAsksToQuit) {
    test::MenuFixture f;
    f.LoadReturningMenu();
    f.harness.Frames(30);
    std::vector<SceneObject*> panels;
    for (const char* layer : {"Canvas", "Overlay", "Canvas/RewardOverlay"})
        for (SceneObject* child : f.Find(layer)->children())
            if (!child->activeSelf() && child->name != "loadingPanel" &&
                child->name != "quitPrompt")
                panels.push_back(child);
    EXPECT_GE(panels.size(), 15u);
    for (SceneObject* panel : panels) {
        const std::string path = panel->Path();
        panel->SetActive(true);
        f.harness.Frames(30);
        Tap(f, Key::Escape);
        f.harness.RunFor(2.0);
        EXPECT_FALSE(f.Shown("Overlay/quitPrompt")) << path;
        if (path == "Canvas/RewardOverlay/ToolboxOpeningPanel") {
            // Shown without a toolbox opening, it has nothing to collect: the key waits.
            EXPECT_TRUE(panel->activeSelf()) << path;
            panel->SetActive(false);
        } else {
            EXPECT_FALSE(f.Shown(path)) << path;
        }
        // A panel's back control may lead to another (the licence back to the settings).
        for (SceneObject* other : panels) other->SetActive(false);
        f.Find("Overlay")->Find("quitPrompt")->SetActive(false);
        f.harness.Frames(2);
    }
    Tap(f, Key::Escape);
    EXPECT_TRUE(f.Shown("Overlay/quitPrompt"));
}

TEST(KeyboardPlay, TheBackKeyClosesTheToolboxPanelsAndCollectsAnOpenedToolbox) {
    test::MenuFixture f;
    f.LoadMenu();
    f.store().SetInt(keys::Chest(1), 1);
    f.LoadMenu();
    const std::string slot = "Canvas/Home/ToolboxSlots/Slot1/Toolbox";
    const std::string start = "Canvas/RewardOverlay/ToolboxStartPanel";
    const std::string opening = "Canvas/RewardOverlay/ToolboxOpeningPanel";
    ASSERT_TRUE(f.Click(slot));
    ASSERT_TRUE(f.Shown(start));
    Tap(f, Key::Escape);
    EXPECT_FALSE(f.Shown(start));
    EXPECT_FALSE(f.Shown("Overlay/quitPrompt"));

    ASSERT_TRUE(f.Click(slot));
    ASSERT_TRUE(f.Click(start + "/Card/StartButton"));
    f.harness.clock.Advance(TimeSpan::FromHours(3));
    f.harness.Frames(61);
    ASSERT_TRUE(f.Click(slot));
    f.harness.Frames(90);
    ASSERT_TRUE(f.Shown(opening));
    const int gears = f.store().GetInt(keys::kCurrentMoney);
    Tap(f, Key::Backspace);  // collects, as the panel's button does
    EXPECT_EQ(f.TextAt("Canvas/TopBar/Gears/Value"), std::to_string(gears));
    Tap(f, Key::Backspace);  // while the panel closes the key waits
    EXPECT_FALSE(f.Shown("Overlay/quitPrompt"));
    f.harness.RunFor(2.0);
    EXPECT_FALSE(f.Shown(opening));
    EXPECT_FALSE(f.Shown("Overlay/quitPrompt"));
}

TEST(KeyboardPlay, EscapeOrPPausesAndResumesAndThePedalsFollowTheKeys) {
    test::MenuFixture f;
    f.LoadReturningMenu();
    f.engine().LoadSceneNow(*f.engine().sceneTable().IndexOf("Map1"));
    f.harness.RunFor(4.0);  // past the start lights
    auto* gas = f.Find("Canvas HUD/GasButton")->GetComponent<ui::Button>();
    auto* reverse = f.Find("Canvas HUD/ReverseButton")->GetComponent<ui::Button>();
    const auto pressedLook = [](ui::Button* b) {
        return b->targetGraphic->tint() == b->pressedColor;
    };
    f.engine().input().KeyDown(Key::Up);
    f.harness.Frames(2);
    EXPECT_TRUE(pressedLook(gas));
    EXPECT_FALSE(pressedLook(reverse));
    f.engine().input().KeyUp(Key::Up);
    f.harness.Frames(2);
    EXPECT_FALSE(pressedLook(gas));

    struct Case {
        Key pause, resume;
    };
    for (const Case& c :
         {Case{Key::Escape, Key::Escape}, Case{Key::P, Key::Escape}, Case{Key::Escape, Key::P}}) {
        Tap(f, c.pause);
        EXPECT_TRUE(f.Shown("Canvas Panels/PausePanel")) << KeyName(c.pause);
        EXPECT_EQ(f.engine().time().timeScale, 0.f);
        Tap(f, c.resume);
        EXPECT_FALSE(f.Shown("Canvas Panels/PausePanel")) << KeyName(c.resume);
        EXPECT_GT(f.engine().time().timeScale, 0.f);
    }
    // On the panel the ring starts on RESUME.
    Tap(f, Key::P);
    Tap(f, Key::Down);
    EXPECT_EQ(Focused(f), "Canvas Panels/PausePanel/Window/Resume");

    // The panel names the controls of the device last used; touch needs no words.
    auto* hint = f.Find("Canvas Panels/PausePanel/ControlsHint")->GetComponent<ui::Text>();
    EXPECT_TRUE(hint->enabled);
    EXPECT_NE(hint->text().find("Space jump"), std::string::npos) << hint->text();
    f.engine().input().NoteDevice(InputDevice::Gamepad);
    f.harness.Frames(1);
    EXPECT_NE(hint->text().find("A jump"), std::string::npos) << hint->text();
    f.engine().input().PushPointer({0, PointerEvent::Phase::Down, 5.f, 5.f});
    f.engine().input().PushPointer({0, PointerEvent::Phase::Up, 5.f, 5.f});
    f.harness.Frames(1);
    EXPECT_FALSE(hint->enabled);
}

// While driving, the HUD offers the ring nothing (its pedals and bars are driven by keys or
// only read), so the arrows stay the car's; the pause panel brings its controls and takes
// them away again as it closes.
TEST(KeyboardPlay, FocusCandidatesFollowThePausePanel) {
    test::MenuFixture f;
    f.LoadReturningMenu();
    f.engine().LoadSceneNow(*f.engine().sceneTable().IndexOf("Map1"));
    f.harness.RunFor(4.0);
    const auto candidates = [&] {
        std::vector<std::string> paths;
        for (const auto& c : ui::FocusNavigator::Candidates(f.engine(), f.ui))
            paths.push_back(c.control->gameObject().Path());
        return paths;
    };
    EXPECT_TRUE(candidates().empty());
    for (int round = 0; round < 2; ++round) {
        Tap(f, Key::P);
        const auto shown = candidates();
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Canvas Panels/PausePanel/Window/Resume"),
                  shown.end());
        for (const std::string& path : shown)
            EXPECT_EQ(path.rfind("Canvas Panels/PausePanel/", 0), 0u) << path;
        Tap(f, Key::Escape);
        EXPECT_TRUE(candidates().empty());
    }
}

TEST(KeyboardPlay, TheFirstSecondsOfARunNameTheKeys) {
    test::MenuFixture f;
    f.LoadReturningMenu();
    f.engine().LoadSceneNow(*f.engine().sceneTable().IndexOf("Map2"));
    f.harness.Frames(2);
    auto* hint = f.Find("Canvas HUD/ControlsHint")->GetComponent<ui::Text>();
    EXPECT_TRUE(hint->enabled);
    EXPECT_NE(hint->text().find("Up/W gas"), std::string::npos) << hint->text();
    f.harness.RunFor(7.0);
    EXPECT_FALSE(hint->enabled);
}

// The line is made once, yet follows what it names the frame it changes: a text written
// over gets the line back, another language reads its caps in that language.
TEST(KeyboardPlay, TheRunsHintFollowsItsTextAndTheLanguageTheFrameTheyChange) {
    test::MenuFixture f;
    f.LoadReturningMenu();
    f.engine().LoadSceneNow(*f.engine().sceneTable().IndexOf("Map2"));
    f.harness.Frames(2);
    auto* hint = f.Find("Canvas HUD/ControlsHint")->GetComponent<ui::Text>();
    const std::string line = hint->text();
    ASSERT_NE(line.find("Space jump"), std::string::npos) << line;
    hint->SetText("something else");
    f.harness.Frames(1);
    EXPECT_EQ(hint->text(), line);

    Translator::SetCatalogueFolders({DW_LOCALE_DIR});
    Translator::Choose("de");
    f.harness.Frames(1);
    const std::string german = hint->shownText();
    Translator::Choose("en");
    Translator::SetCatalogueFolders({});
    EXPECT_NE(german.find("Leertaste"), std::string::npos) << german;
    f.harness.Frames(1);
    EXPECT_EQ(hint->text(), line);
}

}  // namespace
}  // namespace dw
