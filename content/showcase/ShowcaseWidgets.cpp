/*
 * Lays out a single row of interface widgets on a new canvas, from buttons on the left to an icon
 * with a number on the right. Each widget is made by a factory call that takes the canvas's root
 * object as parent, and At supplies the shared row, so the calls differ only in x and size.
 * Starting states are set on the returned references right after creation, and no handlers are
 * attached here.
 */
#include "content/showcase/ShowcaseWidgets.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"

namespace dw {
namespace {

// Reference units (1280 x 720, top-left origin); the band runs from y = 226 to 300.
ui::Placement At(float x, float w, float h = 56.f) {
    // Only x and the size vary: at the default height a widget spans y = 234 to 290, 8 units below
    // the top of the band.
    return {{0.f, 0.f}, {x, 234.f}, {w, h}};
}

}  // namespace

void AddShowcaseWidgets(Scene& scene) {
    ui::Canvas& canvas = ui::MakeCanvas(scene, "Canvas Showcase", 0, true);
    SceneObject& root = canvas.gameObject();

    ui::Button& play = ui::MakeButton(root, "Play", "Play", At(16.f, 150.f),
                                      {"ui/button_green", Color::White()}, 28.f);
    play.pressedSprite = "ui/button_green_pressed";
    ui::Button& off = ui::MakeButton(root, "Locked", "Locked", At(180.f, 150.f),
                                     {"ui/button_blue", Color::White()}, 28.f);
    off.disabledSprite = "ui/button_disabled";
    off.interactable = false;
    ui::MakeButton(root, "Gift", "", At(344.f, 56.f), {"button/gift", Color::White(), false});

    ui::Slider& slider = ui::MakeSlider(
        root, "Volume", At(420.f, 220.f, 40.f), {"ui/slider_track", Color::White()},
        {"ui/slider_fill", Color::Hex(0x5dbb63)}, {"ui/slider_handle", Color::White(), false});
    // The form without notification sets the starting value, so building the strip does not count
    // as a user's change; the toggle below does the same.
    slider.SetValueWithoutNotify(0.65f);

    ui::Toggle& sound = ui::MakeToggle(root, "Sound", "Sound", At(660.f, 170.f, 48.f),
                                       {"ui/checkbox_off", Color::White(), false},
                                       {"icon/check", Color::Hex(0x2b2d42), false});
    sound.SetIsOnWithoutNotify(true);

    ui::MakeInputField(root, "Name", "Your name", At(850.f, 230.f),
                       {"ui/panel_inset", Color::White()}, 26.f, Color::Hex(0x2b2d42));
    ui::MakeJoystick(root, "Joystick", At(1090.f, 70.f, 70.f),
                     {"ui/joystick_base", Color::White(), false},
                     {"ui/joystick_knob", Color::White(), false}, 34.f);
    ui::MakeImage(root, "Gears", At(1170.f, 40.f, 40.f), {"gear_icon", Color::White(), false});
    // The number starts 2 units right of the gear, which ends at 1170 + 40 = 1210.
    ui::MakeText(root, "GearsText", "1250", 24.f, At(1212.f, 64.f, 40.f),
                 ui::TextAnchor::MiddleLeft);
}

}  // namespace dw
