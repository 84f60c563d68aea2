// Over everything: the notice that the player cannot afford an item, the rate-us prompt
// and the loading screen with the world's picture.

#include <string>

#include "content/menu/MenuKit.h"
#include "content/menu/MenuSections.h"
#include "content/menu/RateUsPrompt.h"
#include "menu/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "services/RateUsController.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;

// The stretched holder carries the animator and stays in place, while the clips switch and scale
// its child "Toast" by name.
void NotEnoughNotice(MenuBuild& b) {
    SceneObject& info = ui::MakeRectObject(b.overlay, "infoPanel", {});
    info.GetComponent<ui::UiRect>()->Stretch();
    ui::Image& toast =
        ui::MakeImage(info, "Toast", {{0.5f, 0.f}, {0.f, 120.f}, {560.f, 96.f}}, {"ui/panel_dark"});
    // The toast lies over the menu, so it must not catch the pointer from the controls beneath it.
    toast.raycastTarget = false;
    menu::Picture(toast.gameObject(), "Gear", "gear_icon", At(20.f, 14.f, 68.f, 68.f));
    Label(toast.gameObject(), "Text", "Not enough gears!", 36.f, At(100.f, 0.f, 440.f, 96.f),
          ui::TextAnchor::MiddleCenter, Color::White())
        .SetBold(true);
    auto& animator = info.AddComponent<Animator>();
    // A single key at time 0 turns the toast off. This function does not hide the toast itself, so
    // that is left to this clip.
    AnimationClip idle("Idle", 0.1f);
    idle.Active("Toast", {{0.f, false}});
    AnimationClip notEnough("NotEnoughAnimation", 1.8f);
    // The toast pops from 0.6 to 1.08 in 0.14 s, settles at full size by 0.26 s, holds until 1.55
    // s and shrinks to 0.85 by 1.8 s, the moment it is switched off.
    notEnough.Active("Toast", {{0.f, true}, {1.8f, false}})
        .Scale("Toast", {{0.f, {0.6f, 0.6f}},
                         {0.14f, {1.08f, 1.08f}},
                         {0.26f, {1.f, 1.f}},
                         {1.55f, {1.f, 1.f}},
                         {1.8f, {0.85f, 0.85f}}});
    animator.AddState(std::move(idle));
    animator.AddState(std::move(notEnough));
    b.menu.infoPanel = info;
}

void RateUsPrompt(MenuBuild& b) {
    // The lookup's result is passed on untested because BuildRateUsPrompt accepts a null
    // controller.
    BuildRateUsPrompt(b.overlay, b.menu.gameObject().GetComponent<RateUsController>());
}

void LoadingScreen(MenuBuild& b) {
    ui::Image& screen = ui::MakePanel(b.overlay, "loadingPanel", {"", Color::Hex(0x1d2233), false});
    SceneObject& s = screen.gameObject();
    // The frame is larger than its 640 by 360 picture, which leaves a border of 30 at the sides
    // and 27 above and below.
    ui::Image& frame =
        ui::MakeImage(s, "Frame", {{0.5f, 0.5f}, {0.f, -40.f}, {700.f, 414.f}}, {"ui/panel_dark"});
    frame.raycastTarget = false;
    ui::Image& picture = ui::MakeImage(frame.gameObject(), "loadingWheelImage",
                                       {{0.5f, 0.5f}, {0.f, 0.f}, {640.f, 360.f}},
                                       {"world0/thumb", Color::White(), false});
    picture.raycastTarget = false;
    b.menu.loadingWheelImage = picture;
    // The list index is the world's number: entry 3 is "world3/thumb". The entries are appended,
    // so building the screen twice would list them twice.
    for (int world = 0; world < 5; ++world)
        b.menu.worldLoadingWheels.push_back("world" + std::to_string(world) + "/thumb");

    SceneObject& status =
        ui::MakeRectObject(s, "Status", {{0.5f, 1.f}, {0.f, -40.f}, {360.f, 80.f}});
    ui::Image& wheel = ui::MakeImage(status, "Wheel", At(0.f, 4.f, 72.f, 72.f),
                                     {"icon/wheel", Color::White(), false});
    wheel.raycastTarget = false;
    // Turns about its centre.
    wheel.rect()->pivot = {0.5f, 0.5f};
    // With the pivot in the middle, the position names the wheel's centre: 0 + 72 / 2 = 36 across
    // and 4 + 72 / 2 = 40 down, the same spot that At gave its corner.
    wheel.rect()->anchoredPosition = {36.f, 40.f};
    auto& spin = wheel.gameObject().AddComponent<Animator>();
    AnimationClip turn("Turn", 1.f, true);
    // One full turn a second. The last angle looks the same as the first, so the repeat shows no
    // jump.
    turn.Rotation("", {{0.f, 0.f}, {1.f, -360.f}});
    spin.AddState(std::move(turn));
    Label(status, "Text", "Loading...", 44.f, At(96.f, 0.f, 264.f, 80.f),
          ui::TextAnchor::MiddleLeft, Color::White())
        .SetBold(true);
    s.SetActive(false);
    b.menu.loadingPanel = s;
}

// Asked when the back key reaches the home screen: leaving is one key too easy otherwise.
void QuitPrompt(MenuBuild& b) {
    // Staying only hides the prompt and needs nothing but a reference to it; quitting needs the
    // menu manager, so that button goes through menu::OnClick.
    SceneObject* window = nullptr;
    SceneObject& prompt = menu::MakePanelRoot(b.overlay, "quitPrompt", window,
                                              {{0.5f, 0.5f}, {0.f, 0.f}, {620.f, 300.f}});
    Label(*window, "Title", "Leave Dunewhirl?", 40.f, {{0.5f, 0.f}, {0.f, 40.f}, {560.f, 60.f}})
        .SetBold(true);
    ui::Button& stay =
        menu::TextButton(*window, "Stay", "STAY", "green", At(50.f, 170.f, 240.f, 88.f), 32.f);
    // The first focus is asked for on STAY, so a confirm key pressed in haste does not leave the
    // game.
    stay.focusFirst = true;
    const Ref<SceneObject> self(prompt);
    stay.onClick.AddListener([self] {
        if (self) self->SetActive(false);
    });
    ui::Button& quit =
        menu::TextButton(*window, "Quit", "QUIT", "red", At(330.f, 170.f, 240.f, 88.f), 32.f);
    menu::OnClick(quit, b.menu, [](MenuManager& m) { m.Quit(); });
}

}  // namespace

// All four share one parent, and later children cover earlier ones, so the loading screen comes
// last to lie over the other three.
void BuildOverlays(MenuBuild& b) {
    NotEnoughNotice(b);
    RateUsPrompt(b);
    QuitPrompt(b);
    LoadingScreen(b);
}

}  // namespace dw
