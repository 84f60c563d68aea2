#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"

namespace dw {
namespace {

const ui::Look kPlain{"", Color::White()};

// What the game sees of Space: it jumps on a press.
struct SpaceProbe : Behaviour {
    int presses = 0;
    void Update() override { presses += engine().input().GetKeyDown(Key::Space); }
};

ui::Button& At(SceneObject& parent, const std::string& name, float x, float y) {
    return ui::MakeButton(parent, name, "", {{0.f, 0.f}, {x, y}, {160.f, 80.f}}, kPlain);
}

// A key pressed for one frame, then let go.
void Tap(test::UiFixture& f, Key key) {
    f.engine().input().KeyDown(key);
    f.Frame();
    f.engine().input().KeyUp(key);
    f.Frame();
}

std::string Focused(test::UiFixture& f) {
    auto* s = f.ui->navigator().focused();
    return s ? s->gameObject().name : "";
}

TEST(FocusNavigator, ArrowsWasdAndTheStickMoveTowardTheNearestControlAhead) {
    // Two rows: A B C on top, D E below (E under B-C's gap, nearer C's column).
    test::UiFixture f([](Scene&, SceneObject& c) {
        At(c, "A", 100, 100);
        At(c, "B", 400, 100);
        At(c, "C", 700, 100);
        At(c, "D", 100, 400);
        At(c, "E", 650, 400);
    });
    EXPECT_EQ(Focused(f), "");
    Tap(f, Key::Right);  // the first press shows the ring on the first control, no move
    EXPECT_EQ(Focused(f), "A");
    ASSERT_TRUE(f.ui->FocusRing());
    struct Step {
        Key key;
        const char* to;
    };
    const Step steps[] = {{Key::Right, "B"}, {Key::D, "C"},    {Key::Down, "E"}, {Key::Left, "D"},
                          {Key::W, "A"},     {Key::Left, "A"}, {Key::Up, "A"}};
    for (const Step& s : steps) {
        Tap(f, s.key);
        EXPECT_EQ(Focused(f), s.to) << KeyName(s.key);
    }
    // The stick steps once as it is pushed, then repeats only after a delay.
    f.engine().input().SetStick(1.f, 0.f);
    f.Frame();
    EXPECT_EQ(Focused(f), "B");
    f.Frame();
    EXPECT_EQ(Focused(f), "B");
    for (int i = 0; i < 30; ++i) f.Frame();  // half a second held
    EXPECT_EQ(Focused(f), "C");
    f.engine().input().SetStick(0.f, 0.f);
    f.Frame();

    // A pointer hides the ring; the focus stays.
    f.Down(0, {10, 700});
    f.Up(0, {10, 700});
    f.Frame();
    EXPECT_FALSE(f.ui->FocusRing());
    EXPECT_EQ(Focused(f), "C");
}

TEST(FocusNavigator, OnlyTheTopPanelsControlsAndTheFirstOneNamedTakeTheFocus) {
    test::UiFixture f([](Scene&, SceneObject& c) {
        At(c, "Below", 100, 100).focusFirst = true;
        auto& panel = ui::MakePanel(c, "Panel", {"", Color{0, 0, 0, 0.5f}});
        At(panel.gameObject(), "Cancel", 300, 300);
        At(panel.gameObject(), "Ok", 600, 300).focusFirst = true;
        panel.gameObject().SetActive(false);
    });
    f.Frame();
    EXPECT_EQ(Focused(f), "Below");  // named first: focused as the screen opens
    EXPECT_FALSE(f.ui->FocusRing());  // but the ring waits for a key
    f.Find("Canvas")->Find("Panel")->SetActive(true);
    f.Frame();
    EXPECT_FALSE(f.ui->FocusRing());  // what is focused lies under the panel now
    Tap(f, Key::Down);
    EXPECT_EQ(Focused(f), "Ok");
    Tap(f, Key::Left);
    EXPECT_EQ(Focused(f), "Cancel");
    Tap(f, Key::Up);
    EXPECT_EQ(Focused(f), "Cancel");  // the control above is out of play
}

TEST(FocusNavigator, EnterAndSpaceDoWhatAClickDoes) {
    int clicks = 0;
    test::UiFixture f([&](Scene&, SceneObject& c) {
        c.AddComponent<SpaceProbe>();
        auto& go = At(c, "Go", 100, 100);
        go.focusFirst = true;
        go.onClick.AddListener([&] { ++clicks; });
        auto& toggle = ui::MakeToggle(c, "Sound", "Sound", {{0.f, 0.f}, {400.f, 100.f}, {200.f, 60.f}},
                                      kPlain, kPlain);
        toggle.SetIsOnWithoutNotify(false);
        auto& slider = ui::MakeSlider(c, "Volume", {{0.f, 0.f}, {700.f, 100.f}, {300.f, 40.f}},
                                      kPlain, kPlain, kPlain);
        slider.SetRange(0.f, 100.f);
        slider.SetValueWithoutNotify(50.f);
    });
    f.Frame();
    // Enter on a control focused as the screen opened uses it at once: Enter starts a run.
    f.engine().input().KeyDown(Key::Return);
    f.Frame();
    EXPECT_EQ(clicks, 1);
    f.engine().input().KeyUp(Key::Return);
    // Space used by the interface is not also seen by the game (no jump).
    Tap(f, Key::Space);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(f.Find("Canvas")->GetComponent<SpaceProbe>()->presses, 0);

    Tap(f, Key::Right);
    EXPECT_EQ(Focused(f), "Sound");
    Tap(f, Key::Return);
    EXPECT_TRUE(f.Find("Canvas/Sound")->GetComponent<ui::Toggle>()->isOn());
    Tap(f, Key::Right);
    auto* volume = f.Find("Canvas/Volume")->GetComponent<ui::Slider>();
    EXPECT_EQ(Focused(f), "Volume");
    Tap(f, Key::Right);  // a focused slider takes left and right
    Tap(f, Key::Right);
    EXPECT_FLOAT_EQ(volume->value(), 70.f);
    Tap(f, Key::Left);
    EXPECT_FLOAT_EQ(volume->value(), 60.f);
    EXPECT_EQ(Focused(f), "Volume");
}

TEST(FocusNavigator, AFieldActivatedFromTheKeyboardTakesTheTypingUntilReturn) {
    test::UiFixture f([](Scene&, SceneObject& c) {
        ui::MakeInputField(c, "Name", "Your name", {{0.f, 0.f}, {100.f, 100.f}, {300.f, 60.f}},
                           kPlain)
            .focusFirst = true;
        At(c, "Ok", 100, 300);
    });
    f.Frame();
    Tap(f, Key::Return);
    auto* field = f.Find("Canvas/Name")->GetComponent<ui::InputField>();
    ASSERT_TRUE(field->isFocused());
    f.engine().input().PushText("Sand");
    f.Frame();
    Tap(f, Key::S);  // typed as a letter, not a step down
    EXPECT_EQ(Focused(f), "Name");
    Tap(f, Key::Backspace);
    EXPECT_EQ(field->text(), "San");
    Tap(f, Key::Return);
    EXPECT_FALSE(field->isFocused());
    Tap(f, Key::Down);
    EXPECT_EQ(Focused(f), "Ok");
}

}  // namespace
}  // namespace dw
