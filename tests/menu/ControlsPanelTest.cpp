// The controls panel: rebinding by pressing a key or pad button, a binding in use swapped,
// the back keys cancelling, reset to defaults, all by mouse or by keys alone; and a
// rebound key driving a level while the interface keeps its own keys.

#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "level/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Graphic.h"
#include "state/StoredBindings.h"

namespace dw {
namespace {

const std::string kPanel = "Canvas/controlsPanel";
const std::string kRows = kPanel + "/Window/Rows/";
const std::string kCapture = "Overlay/keyCapture";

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

struct PanelFixture : test::MenuFixture {
    PanelFixture() {
        LoadReturningMenu();
        EXPECT_TRUE(Click("Canvas/TopBar/Settings"));
        EXPECT_TRUE(Click("Canvas/settingsPanel/Window/Keys"));
        EXPECT_TRUE(Shown(kPanel));
        EXPECT_FALSE(Shown("Canvas/settingsPanel"));
    }
    std::string Cell(const char* action, const char* cell) {
        return TextAt(kRows + action + "/" + cell + "/Text");
    }
    const Bindings& bindings() { return engine().input().bindings(); }
};

TEST(ControlsPanel, ThePressedKeyBecomesTheBindingAndOneInUseIsSwapped) {
    PanelFixture f;
    EXPECT_EQ(f.Cell("Gas", "Key1"), "Up");
    EXPECT_EQ(f.Cell("Gas", "Key2"), "W");
    EXPECT_EQ(f.Cell("Gas", "Pad"), "\u2191");
    EXPECT_EQ(f.Cell("Jump", "Key2"), "\u2014");
    EXPECT_EQ(f.Cell("Pause", "Key1"), "Esc");

    ASSERT_TRUE(f.Click(kRows + "Gas/Key1"));
    EXPECT_TRUE(f.Shown(kCapture));
    EXPECT_EQ(f.TextAt(kCapture + "/Box/Action"), "Gas");
    EXPECT_EQ(f.TextAt(kCapture + "/Box/Prompt"), "Press a key");
    Tap(f, Key::G);
    EXPECT_FALSE(f.Shown(kCapture));
    EXPECT_EQ(f.Cell("Gas", "Key1"), "G");
    EXPECT_EQ(f.bindings().of(Action::Gas).keys, (std::array<Key, 2>{Key::G, Key::W}));
    EXPECT_EQ(f.store().GetString("KeyBindingGas"), "G|W");

    // G is gas's: binding it to jump gives gas jump's old key.
    ASSERT_TRUE(f.Click(kRows + "Jump/Key1"));
    Tap(f, Key::G);
    EXPECT_EQ(f.Cell("Jump", "Key1"), "G");
    EXPECT_EQ(f.Cell("Gas", "Key1"), "Space");
    EXPECT_EQ(f.store().GetString("KeyBindingGas"), "Space|W");
    EXPECT_EQ(f.store().GetString("KeyBindingJump"), "G");
    EXPECT_EQ(ReadBindings(f.store()), f.bindings());

    // A pad button, the same way; the pad's B is its back button: it binds nothing and
    // ends the wait, as the back keys do.
    ASSERT_TRUE(f.Click(kRows + "Boost/Pad"));
    EXPECT_EQ(f.TextAt(kCapture + "/Box/Prompt"), "Press a pad button");
    f.engine().input().PadDown(PadButton::B);
    f.harness.Frames(1);
    f.engine().input().PadUp(PadButton::B);
    f.harness.Frames(1);
    EXPECT_FALSE(f.Shown(kCapture));
    EXPECT_EQ(f.Cell("Boost", "Pad"), "X");
    ASSERT_TRUE(f.Click(kRows + "Boost/Pad"));
    Tap(f, Key::H);  // a key while a pad button is awaited binds nothing either
    EXPECT_TRUE(f.Shown(kCapture));
    f.engine().input().PadDown(PadButton::RightShoulder);
    f.harness.Frames(1);
    f.engine().input().PadUp(PadButton::RightShoulder);
    f.harness.Frames(1);
    EXPECT_EQ(f.Cell("Boost", "Pad"), "RB");
    EXPECT_EQ(f.store().GetString("PadBindingBoost"), "rightshoulder");
}

TEST(ControlsPanel, BackKeysCancelTheWaitAndResetRestoresTheDefaults) {
    PanelFixture f;
    for (Key back : {Key::Escape, Key::Backspace}) {
        ASSERT_TRUE(f.Click(kRows + "Reverse/Key2"));
        Tap(f, back);
        EXPECT_FALSE(f.Shown(kCapture)) << KeyName(back);
        EXPECT_TRUE(f.Shown(kPanel)) << "only the wait ends: " << KeyName(back);
        EXPECT_EQ(f.bindings(), Bindings::Defaults()) << KeyName(back);
    }
    ASSERT_TRUE(f.Click(kRows + "Reverse/Key2"));
    ASSERT_TRUE(f.Click(kCapture + "/Box/Cancel"));
    EXPECT_FALSE(f.Shown(kCapture));

    ASSERT_TRUE(f.Click(kRows + "TiltBack/Key1"));
    Tap(f, Key::J);
    ASSERT_NE(f.bindings(), Bindings::Defaults());
    ASSERT_TRUE(f.Click(kPanel + "/Window/Reset"));
    EXPECT_EQ(f.bindings(), Bindings::Defaults());
    EXPECT_EQ(f.Cell("TiltBack", "Key1"), "Left");
    EXPECT_EQ(f.store().GetString("KeyBindingTiltBack"), "Left|A");

    // The back key with no wait closes the panel back onto the settings.
    Tap(f, Key::Escape);
    EXPECT_FALSE(f.Shown(kPanel));
    EXPECT_TRUE(f.Shown("Canvas/settingsPanel"));
}

TEST(ControlsPanel, KeysAloneRebindAndTheRingKeepsItsKeys) {
    PanelFixture f;
    Tap(f, Key::Down);  // the first key shows the ring, on the first cell
    EXPECT_EQ(Focused(f), kRows + "Gas/Key1");
    Tap(f, Key::Return);  // Enter starts the wait and is not the new key
    EXPECT_TRUE(f.Shown(kCapture));
    EXPECT_EQ(f.bindings(), Bindings::Defaults());
    Tap(f, Key::Right);  // the arrows are keys like any while a key is awaited
    EXPECT_FALSE(f.Shown(kCapture));
    EXPECT_EQ(f.bindings().of(Action::Gas).keys, (std::array<Key, 2>{Key::Right, Key::W}));
    EXPECT_EQ(f.bindings().of(Action::TiltForward).keys, (std::array<Key, 2>{Key::Up, Key::D}));
    EXPECT_EQ(Focused(f), kRows + "Gas/Key1") << "the ring stays where it was";

    // Bound to driving or not, the arrows and Space still work the interface.
    Tap(f, Key::Down);
    EXPECT_EQ(Focused(f), kRows + "Reverse/Key1");
    Tap(f, Key::Right);
    EXPECT_EQ(Focused(f), kRows + "Reverse/Key2");
    Tap(f, Key::Space);
    EXPECT_TRUE(f.Shown(kCapture));
    Tap(f, Key::Escape);
    EXPECT_TRUE(f.Shown(kPanel));
}

float CarX() {
    LevelController* level = LevelController::_instance.get();
    return level && level->player ? level->player->position().x : 0.f;
}

TEST(ControlsPanel, AReboundGasKeyDrivesALevelAndTheOldOneNoLonger) {
    PanelFixture f;
    ASSERT_TRUE(f.Click(kRows + "Gas/Key1"));
    Tap(f, Key::G);
    ASSERT_TRUE(f.Click(kRows + "Gas/Key2"));
    Tap(f, Key::H);
    ASSERT_EQ(f.bindings().of(Action::Gas).keys, (std::array<Key, 2>{Key::G, Key::H}));

    f.engine().LoadSceneNow(*f.engine().sceneTable().IndexOf("Map1"));
    f.harness.RunFor(4.0);  // past the start lights
    const float start = CarX();
    auto* gas = f.Find("Canvas HUD/GasButton")->GetComponent<ui::Button>();
    Input& in = f.engine().input();
    in.KeyDown(Key::Up);
    in.KeyDown(Key::W);
    f.harness.RunFor(1.5);
    EXPECT_LT(CarX() - start, 0.3f) << "Up and W no longer drive";
    EXPECT_NE(gas->targetGraphic->tint(), gas->pressedColor);
    in.KeyUp(Key::Up);
    in.KeyUp(Key::W);
    in.KeyDown(Key::G);
    f.harness.RunFor(1.5);
    EXPECT_GT(CarX() - start, 2.f) << "G drives";
    EXPECT_EQ(gas->targetGraphic->tint(), gas->pressedColor);
    in.KeyUp(Key::G);

    // The hint names the keys that drive now.
    f.harness.Frames(1);
    Tap(f, Key::P);
    auto* hint = f.Find("Canvas Panels/PausePanel/ControlsHint")->GetComponent<ui::Text>();
    EXPECT_NE(hint->text().find("G/H gas"), std::string::npos) << hint->text();
}

}  // namespace
}  // namespace dw
