/*
 * Drives the slider, joystick, input field and toggle the way a player would. Each test builds its
 * widget through the factory, queues pointer, text or key events, and steps a frame so that the
 * widget takes them in; only then is its state read. Values set from code are visible at once
 * without a frame. Listeners collect what the widgets report, so the tests check the notifications
 * as well as the final state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

using ui::Look;

TEST(Slider, EveryWriteIsClampedToTheRange) {
    test::UiFixture f([](Scene&, SceneObject& canvas) {
        ui::MakeSlider(canvas, "Progress", {{0.5f, 0.f}, {0, 20}, {600, 30}}, {"", Color::Black()},
                       {"", Color::Hex(0x33aa55)}, {"", Color::White()});
    });
    ui::Slider& s = *f.Find("Canvas/Progress")->GetComponent<ui::Slider>();
    std::vector<float> heard;
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s.SetRange(0.f, 100.f);
    struct Case {
        float write, read;
    };
    // Each case stores a value different from the one before, so each must be heard once.
    // Not-a-number has no place in the range and reads back as the lower end, 0.
    for (const Case c : {Case{50.f, 50.f},
                         {150.f, 100.f},
                         {-3.f, 0.f},
                         {100.f, 100.f},
                         {std::nanf(""), 0.f},
                         {42.5f, 42.5f}})
        EXPECT_EQ((s.SetValue(c.write), s.value()), c.read) << c.write;
    // Listeners hear the value after clamping: 100 for a write of 150.
    EXPECT_EQ(heard, (std::vector<float>{50.f, 100.f, 0.f, 100.f, 0.f, 42.5f}));

    s.wholeNumbers = true;
    // Rounds to 8, which then lies below the new range and is raised to its lower end, 10.
    s.SetValue(7.6f);
    EXPECT_EQ(s.value(), 8.f);
    s.SetRange(10.f, 20.f);  // the value follows the new range
    EXPECT_EQ(s.value(), 10.f);

    // The fill spans the value's share of the bar; its image carries the bar colour.
    s.SetValue(15.f);
    // (15 - 10) / (20 - 10) = 0.5: the fill ends, and the handle sits, halfway along.
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 0.5f);
    EXPECT_FLOAT_EQ(s.handleRect->anchorMin.x, 0.5f);
    ASSERT_NE(s.fillImage(), nullptr);
    EXPECT_EQ(s.fillImage()->color, Color::Hex(0x33aa55));
    EXPECT_NE(f.Find("Canvas/Progress/Handle Slide Area/Handle"), nullptr);
}

TEST(Slider, DraggingSetsTheValueOnlyWhenInteractable) {
    test::UiFixture f([](Scene&, SceneObject& canvas) {
        ui::MakeSlider(canvas, "S", {{0.f, 0.f}, {100, 100}, {400, 40}}, {"", Color::Black()},
                       {"", Color::White()}, {"", Color::Clear()});
    });
    ui::Slider& s = *f.Find("Canvas/S")->GetComponent<ui::Slider>();
    s.SetRange(0.f, 10.f);
    // The bar runs from x = 100 to 500, so 200 is (200 - 100) / 400 = 0.25 of the range 0 to 10.
    f.Down(0, {200, 120});  // a quarter along the bar
    f.Frame();
    EXPECT_NEAR(s.value(), 2.5f, 1e-4f);
    // The pointer is well outside the bar here, but the slider it pressed keeps following it, and
    // the value stops at the upper end.
    f.Move(0, {900, 120});  // dragged past the end
    f.Up(0, {900, 120});
    f.Frame();
    EXPECT_EQ(s.value(), 10.f);
    s.interactable = false;
    // The left end of the bar, which would set 0 if the press were accepted.
    f.Down(0, {100, 120});
    f.Up(0, {100, 120});
    f.Frame();
    EXPECT_EQ(s.value(), 10.f);
}

TEST(Joystick, DeflectsWithItsPointerAndReturnsToZeroOnRelease) {
    test::UiFixture f([](Scene&, SceneObject& canvas) {
        ui::MakeJoystick(canvas, "GasJoy", {{0.f, 0.f}, {100, 400}, {200, 200}}, {}, {}, 80.f);
        ui::MakeButton(canvas, "Jump", "", {{0.f, 0.f}, {900, 400}, {100, 100}}, {});
    });
    ui::Joystick& j = *f.Find("Canvas/GasJoy")->GetComponent<ui::Joystick>();
    struct Case {
        Vec2 at;
        float h, v;
    };
    // Centre (200, 500), radius 100; y up is positive.
    const Case cases[] = {{{250, 500}, 0.5f, 0.f},
                          {{200, 450}, 0.f, 0.5f},
                          {{500, 500}, 1.f, 0.f},  // far right: clamped
                          {{100, 500}, -1.f, 0.f},
                          {{-200, 500}, -1.f, 0.f},
                          {{300, 400}, std::sqrt(0.5f), std::sqrt(0.5f)}};  // held in the circle
    // Pressed at the exact centre, so the stick is held with no deflection before the cases move
    // it.
    f.Down(4, {200, 500});
    f.Frame();
    EXPECT_TRUE(j.isHeld());
    // Deflection is the offset from the centre divided by the radius: (250, 500) gives 50 / 100 =
    // 0.5. At (300, 400) the offset (100, -100) is about 141 long, so it is shortened to the
    // circle and each axis reads about 0.707.
    for (const Case& c : cases) {
        f.Move(4, c.at);
        f.Frame();
        EXPECT_NEAR(j.Horizontal(), c.h, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(j.Vertical(), c.v, 1e-4f) << c.at.x << "," << c.at.y;
    }
    // Another finger elsewhere does not move the stick.
    f.Down(5, {950, 450});
    f.Move(5, {960, 460});
    f.Frame();
    // Still the value from the last case, although pointer 5 has pressed and moved over the Jump
    // button.
    EXPECT_NEAR(j.Horizontal(), std::sqrt(0.5f), 1e-4f);
    f.Up(5, {960, 460});
    f.Up(4, {300, 400});
    f.Frame();
    EXPECT_EQ(j.Horizontal(), 0.f);
    EXPECT_EQ(j.Vertical(), 0.f);
    EXPECT_EQ(j.knob->anchoredPosition, (Vec2{0.f, 0.f}));
}

TEST(InputField, TypingKeepsAtMostTheCharacterLimit) {
    test::UiFixture f([](Scene&, SceneObject& canvas) {
        ui::MakeInputField(canvas, "Name", "Your name", {{0.5f, 0.5f}, {}, {500, 60}}, {});
    });
    ui::InputField& field = *f.Find("Canvas/Name")->GetComponent<ui::InputField>();
    field.characterLimit = 24;
    std::vector<std::string> ends, submits;
    field.onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    field.onSubmit.AddListener([&](const std::string& s) { submits.push_back(s); });

    // Dropped rather than kept for later: none of it appears in the text once the field has focus.
    f.engine().input().PushText("ignored while not focused");
    f.Frame();
    EXPECT_EQ(field.text(), "");

    f.Down(0, {640, 360});
    f.Up(0, {640, 360});
    f.Frame();
    ASSERT_TRUE(field.isFocused());
    f.engine().input().PushText("Jürgen the Magnificent Driver");  // 29 characters
    f.Frame();
    // The limit counts characters, not bytes. The ü takes two bytes in UTF-8, so these 24
    // characters fill 25 bytes.
    EXPECT_EQ(field.text(), "Jürgen the Magnificent D");
    EXPECT_EQ(ui::CodePointCount(field.text()), 24);
    EXPECT_EQ(field.textComponent->text(), field.text());
    EXPECT_FALSE(field.placeholder->enabled);

    f.engine().input().KeyDown(Key::Backspace);
    f.Frame();
    // Released only after the frame has seen the key go down.
    f.engine().input().KeyUp(Key::Backspace);
    EXPECT_EQ(field.text(), "Jürgen the Magnificent ");

    f.engine().input().KeyDown(Key::Return);
    f.Frame();
    f.engine().input().KeyUp(Key::Return);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(submits, (std::vector<std::string>{"Jürgen the Magnificent "}));
    // Return reports both a submit and an end of edit, once each and with the same text.
    EXPECT_EQ(ends, submits);

    // Focus again, then a press elsewhere ends the edit.
    f.Down(0, {640, 360});
    f.Up(0, {640, 360});
    f.Frame();
    // No release follows: the press alone takes the focus away. The field spans 390 to 890 across
    // and 330 to 390 down, so this point is outside it.
    f.Down(0, {10, 10});
    f.Frame();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends.size(), 2u);
    // Cuts after two whole characters, which is four bytes in UTF-8.
    EXPECT_EQ(ui::TruncateCodePoints("äöü", 2), "äö");
}

TEST(Toggle, ClickFlipsAndTheCheckMarkFollows) {
    test::UiFixture f([](Scene&, SceneObject& canvas) {
        ui::MakeToggle(canvas, "Debug", "Debug console", {{0.f, 0.f}, {100, 100}, {300, 50}}, {},
                       {"", Color::Black()});
    });
    ui::Toggle& t = *f.Find("Canvas/Debug")->GetComponent<ui::Toggle>();
    std::vector<bool> heard;
    t.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    EXPECT_FALSE(t.graphic->enabled);
    // Two clicks, on and off again, so the listener hears true, then false.
    for (int i = 0; i < 2; ++i) {
        f.Down(0, {300, 125});  // on the label: it flips too
        f.Up(0, {300, 125});
        f.Frame();
    }
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    t.SetIsOn(true);
    EXPECT_TRUE(t.graphic->enabled);
    // Setting the state it already has is not reported. The third entry comes from the call
    // before, which shows that a change made from code is.
    t.SetIsOn(true);
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace dw
