/*
 * Covers the on-screen controls and the debug console. The stored control scheme decides which
 * widgets a level shows, so it is written before the level loads. Buttons are worked by invoking
 * their press and release events; these set flags on the car, which the next frame turns into
 * movement and tilt. The console is checked through its text, where the newest line comes first.
 */
#include <gtest/gtest.h>

#include "FixtureLevel.h"
#include "level/DebugToggleSwitch.h"
#include "platform/core/Log.h"
#include "platform/ui/Toggle.h"
#include "state/Keys.h"
#include "support/CapturingLogSink.h"

namespace dw::test {
namespace {

// Goes through the scene's object list and answers for the first object with that name.
bool Visible(Engine& e, const char* name) {
    for (const auto& o : e.activeScene().objects())
        if (o->name == name) return o->activeSelf();
    // A missing object reads as hidden, so a misspelt name would satisfy an expectation of false.
    return false;
}

TEST(ControllsController, SchemeShowsItsWidgetsAndAbsentSchemeStoresButtons) {
    // A stored scheme and the widgets it should show. An absent scheme is stored as 2 and shows
    // the buttons; 7 matches no scheme, stays stored and leaves both sets visible.
    struct Case {
        int stored;  // 0: absent
        bool joysticks, buttons;
    };
    for (const Case c :
         {Case{0, false, true}, Case{1, true, false}, Case{2, false, true}, Case{7, true, true}}) {
        FixtureGame g({.startLights = false});
        if (c.stored) g.store().SetInt(keys::kControllsType, c.stored);
        g.LoadLevel();
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(g.store().GetInt(keys::kControllsType), c.stored ? c.stored : 2);
        EXPECT_EQ(Visible(g.engine(), "GasJoystick"), c.joysticks);
        EXPECT_EQ(Visible(g.engine(), "TiltJoystick"), c.joysticks);
        for (const char* b : {"GasButton", "ReverseButton", "LeftButton", "RightButton"})
            EXPECT_EQ(Visible(g.engine(), b), c.buttons) << b;
        EXPECT_EQ(g.car().isJoystickFromPref, c.stored ? c.stored : 2);
    }
}

// The object must exist and carry a button, as both pointers are followed unchecked.
ui::Button& ButtonNamed(FixtureGame& g, const char* name) {
    return *g.engine().Find(name)->GetComponent<ui::Button>();
}

TEST(CarButtonInputController, HeldButtonsSetFlagsGasBeforeReverseLeftBeforeRight) {
    FixtureGame g({.debugConsole = true, .startLights = false});
    g.LoadLevel();
    g.h->Frames(1);
    CarController& car = g.car();
    car.SetGo(true);
    ButtonNamed(g, "GasButton").onPress.Invoke();
    ButtonNamed(g, "ReverseButton").onPress.Invoke();
    ButtonNamed(g, "LeftButton").onPress.Invoke();
    ButtonNamed(g, "RightButton").onPress.Invoke();
    EXPECT_TRUE(car.gassClicked && car.reverseClicked && car.rotateLeft && car.rotateRight);
    // Pressing only sets the flags; the car resolves conflicts between them during this frame.
    g.h->Frames(1);
    EXPECT_EQ(car.movement, -20.f) << "gas wins";
    EXPECT_EQ(car.rotation, -1.f) << "tilt left wins";
    // The expected lines run backwards through the presses, from the car's own line down to the
    // gas press. A search limited to position 0 makes this a test of how the text begins.
    const std::string console = g.gc()->GetComponent<DebugController>()->consoleText->text();
    EXPECT_EQ(
        console.rfind(":::: CAR GAS 1\n:::: RIGHT 1\n:::: LEFT 1\n:::: REVERSE 1\n:::: GAS 1\n", 0),
        0u);
    EXPECT_NE(console.find(":::: TAG => Gass"), std::string::npos);

    ButtonNamed(g, "GasButton").onRelease.Invoke();
    g.h->Frames(1);
    EXPECT_FALSE(car.gassClicked);
    // Reverse has been held all along, so it takes over as soon as gas is let go.
    EXPECT_EQ(car.movement, 20.f);
    g.input().KeyDown(Key::Up);
    g.h->Frames(1);
    EXPECT_EQ(car.movement, -20.f) << "the keyboard overrides the on-screen input";
}

TEST(BoostAndJumpButtons, PressAndReleaseDriveTheCar) {
    FixtureGame g({.startLights = false});
    g.LoadLevel();
    g.h->Frames(1);
    CarController& car = g.car();
    car.SetGo(true);
    ButtonNamed(g, "BoostButton").onPress.Invoke();
    EXPECT_TRUE(car.boost);
    // Long enough for the drain at 0.5 s and too short for the one at 1.0 s, so the bar goes from
    // 100 to 90.
    g.h->RunFor(0.6, 0.02f);
    EXPECT_EQ(car.boostSlider->value(), 90.f);
    ButtonNamed(g, "BoostButton").onRelease.Invoke();
    EXPECT_FALSE(car.boost);
    g.h->RunFor(1.0, 0.02f);
    EXPECT_EQ(car.boostSlider->value(), 90.f);
    ButtonNamed(g, "JumpButton").onPress.Invoke();
    EXPECT_TRUE(car.jump);
}

TEST(DebugController, NewestLineOnTopBoundedAndSilentWhenDisabled) {
    CapturingLogSink log;
    FixtureGame on({.debugConsole = true, .startLights = false});
    // Stored before loading because the console reports this value as the level starts.
    on.store().SetInt(keys::kDebugConsole, 1);
    on.LoadLevel();
    EXPECT_TRUE(log.Has("DEBUG >>> 1"));
    DebugController& console = *on.gc()->GetComponent<DebugController>();
    ASSERT_TRUE(console.consoleText);
    EXPECT_NE(console.consoleText->text().find("[Console Activated]\n"), std::string::npos);
    for (const char* line : {"A", "B", "C"}) console.ConsoleWrite(line);
    EXPECT_EQ(console.consoleText->text().rfind("C\nB\nA\n", 0), 0u);
    // Far more lines than the console keeps, to force the oldest ones out.
    for (int i = 0; i < 5000; ++i) console.ConsoleWrite("line " + std::to_string(i));
    const std::string text = console.consoleText->text();
    EXPECT_EQ(text.rfind("line 4999\nline 4998\n", 0), 0u);
    // The last line has no line break after it, so the number of lines is one more than the number
    // of breaks.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n') + 1,
              static_cast<long>(DebugController::kKeptLines));

    FixtureGame off({.debugConsole = false, .startLights = false});
    off.LoadLevel();
    DebugController& silent = *off.gc()->GetComponent<DebugController>();
    EXPECT_FALSE(silent.debugPanel->activeSelf());
    silent.ConsoleWrite("X");
    // The fixture puts the console text first under the panel, so it can be read here without the
    // controller's own reference.
    SceneObject* text2 = silent.debugPanel->GetChild(0);
    EXPECT_EQ(text2->GetComponent<ui::Text>()->text(), "");
}

TEST(DebugToggleSwitch, StoresTheToggleStateAndSaves) {
    FixtureGame g({.startLights = false});
    g.LoadLevel();
    SceneObject& o = g.engine().activeScene().CreateObject("ConsoleToggle");
    auto& toggle = o.AddComponent<ui::Toggle>();
    o.AddComponent<DebugToggleSwitch>();
    // No frame has run since the switch was added, so it must react to the toggle from the moment
    // it is attached.
    toggle.SetIsOn(true);
    EXPECT_EQ(g.store().GetInt(keys::kDebugConsole), 1);
    // The new state is saved at once and does not wait for a later save.
    EXPECT_FALSE(g.store().HasPendingChanges());
    toggle.SetIsOn(false);
    EXPECT_EQ(g.store().GetInt(keys::kDebugConsole), 0);
}

}  // namespace
}  // namespace dw::test
