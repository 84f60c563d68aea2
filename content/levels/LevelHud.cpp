// The heads-up display of a level: what the run shows and the controls of both schemes.

#include <string>

#include "content/levels/LevelKit.h"
#include "content/menu/MenuKit.h"
#include "level/BoostController.h"
#include "level/CarButtonInputController.h"
#include "level/CoinController.h"
#include "level/CoinGainText.h"
#include "level/JumpButtonController.h"
#include "level/LevelController.h"
#include "level/ControlsHint.h"
#include "level/LevelTags.h"
#include "level/PedalLooks.h"
#include "level/ScoreController.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

using menu::At;

// The common style of the HUD's texts: white, bold and kept on one line. A label starts empty, so
// a caller that wants words before the first update must set them itself.
ui::Text& HudLabel(SceneObject& parent, const std::string& name, const ui::Placement& at,
                   float size = 24.f, ui::TextAnchor align = ui::TextAnchor::MiddleLeft) {
    ui::Text& t = ui::MakeText(parent, name, "", size, at, align, Color::White());
    t.SetBold(true);
    t.SetWordWrap(false);
    return t;
}

// A bar the player reads but does not drag: pointers pass through it.
ui::Slider& Bar(SceneObject& hud, const std::string& name, const ui::Placement& at,
                const ui::Look& fill, const ui::Look& handle) {
    ui::Slider& bar = ui::MakeSlider(hud, name, at, {"ui/slider_track"}, fill, handle);
    // Both bars count in percent, so 100 is a full bar.
    bar.SetRange(0.f, 100.f);
    bar.navigable = false;  // nothing to drive, so the focus ring never looks at it
    // Background and Fill are used without a check, so the slider must have both under these exact
    // paths. The handle below is optional.
    for (ui::Graphic* g : {bar.gameObject().Find("Background")->GetComponent<ui::Graphic>(),
                           bar.gameObject().Find("Fill Area/Fill")->GetComponent<ui::Graphic>()})
        g->raycastTarget = false;
    if (SceneObject* h = bar.gameObject().Find("Handle Slide Area/Handle"))
        h->GetComponent<ui::Graphic>()->raycastTarget = false;
    return bar;
}

// Makes a picture button without a caption. The tag goes on the button's own object, the same one
// to which callers add the input component.
ui::Button& ControlButton(SceneObject& hud, const std::string& name, const char* tag,
                          const std::string& picture, const ui::Placement& at) {
    ui::Button& b = ui::MakeButton(hud, name, "", at, {picture, Color::White(), false});
    b.gameObject().tag = tag;
    // Keeps the picture's proportions if its rectangle has another shape.
    b.gameObject().GetComponent<ui::Image>()->preserveAspect = true;
    b.pressedColor = Color{0.75f, 0.8f, 0.9f, 1.f};
    b.navigable = false;  // driven by their keys, never focused
    return b;
}

void TopLeft(SceneObject& hud, LevelBuild& b) {
    ui::Text& money =
        menu::BalancePill(hud, "MoneyPill", "gear_icon", {{0.f, 0.f}, {22.f, 14.f}, {210.f, 52.f}});
    money.gameObject().tag = tags::kHUDMoneyText;
    // The score and level controllers share this one text, so either can write the balance shown
    // in the pill.
    b.score.moneyText = money;
    b.level.moneyText = money;
    ui::Image& run = ui::MakeImage(hud, "RunPanel", At(22.f, 74.f, 290.f, 64.f), {"ui/panel_dark"});
    run.raycastTarget = false;
    // The controllers write these only when they change: they start with the run's zeros.
    ui::Text& gears = HudLabel(run.gameObject(), "GearsText", At(18.f, 6.f, 256.f, 26.f), 21.f);
    gears.SetText("Gears: 0");
    b.coins.coinsScore = gears;
    ui::Text& coins = HudLabel(run.gameObject(), "CoinsValue", At(18.f, 32.f, 256.f, 26.f), 21.f);
    coins.SetText("Coins value: 0");
    b.score.coinsValue = coins;
}

// The colour tints only the fill. BuildChallenge later finds the handle by its path from
// "ProgressSlider" to swap in the challenge's car; if a name on that path changes, the swap is
// silently skipped and the "car0/mini" picture stays.
void Progress(SceneObject& hud, LevelBuild& b, Color color) {
    ui::Slider& bar = Bar(hud, "ProgressSlider", {{0.5f, 0.f}, {0.f, 26.f}, {520.f, 22.f}},
                          {"ui/slider_fill", color}, {"car0/mini", Color::White(), false});
    // The handle shows the car's small picture, wider than the bar is tall.
    if (SceneObject* h = bar.gameObject().Find("Handle Slide Area/Handle")) {
        h->GetComponent<ui::UiRect>()->sizeDelta = {70.f, 20.f};
        h->GetComponent<ui::Image>()->preserveAspect = true;
    }
    // The bar is 520 wide and centred, so it ends 260 right of the middle. The flag, 40 wide and
    // centred at 286, begins at 266, just past that end.
    menu::Picture(hud, "FinishIcon", "finish_flag", {{0.5f, 0.f}, {286.f, 6.f}, {40.f, 52.f}});
    ui::Text& text = HudLabel(hud, "ProgressText", {{0.5f, 0.f}, {0.f, 56.f}, {400.f, 28.f}}, 22.f,
                              ui::TextAnchor::MiddleCenter);
    text.SetText("Progress: 0.00 %");
    (void)b;
}

void TopRight(SceneObject& hud, LevelBuild& b) {
    // Under the pause control, clear of the progress bar's finish flag.
    ui::Image& stats = ui::MakeImage(
        hud, "StatsPanel", {{1.f, 0.f}, {-20.f, 96.f}, {290.f, 150.f}}, {"ui/panel_dark"});
    stats.raycastTarget = false;
    SceneObject& s = stats.gameObject();
    // Rows are 30 apart and start 15 down: row 3 begins at 105 and ends at 133, inside the panel's
    // height of 150. A fifth row would end at 163 and need a taller panel.
    auto line = [&](const char* name, int row, const char* text) -> ui::Text& {
        ui::Text& t = HudLabel(s, name, At(20.f, 15.f + row * 30.f, 256.f, 28.f), 20.f);
        t.SetText(text);
        return t;
    };
    // Each line opens with the wording of a run at zero, so the panel reads complete before the
    // score controller first writes to it.
    b.score.distanceText = line("DistanceText", 0, "Distance: 0 meters");
    b.score.finalScoreText = line("FinalScoreText", 1, "Score: 0");
    b.score.timeText = line("TimeText", 2, "Time: 0.00");
    b.score.timerScoreText = line("TimerScoreText", 3, "Time score: 0");
}

// The clips switch and scale the child "Plate", not the tagged banner itself. The banner and its
// Animator can therefore stay active while nothing is seen. Both clips address the child by name,
// so renaming it means changing them too.
void CheckpointBanner(SceneObject& hud) {
    SceneObject& banner =
        ui::MakeRectObject(hud, "CheckpointText", {{0.5f, 0.f}, {0.f, 150.f}, {520.f, 84.f}});
    banner.tag = tags::kCheckpointText;
    ui::Image& plate = ui::MakePanel(banner, "Plate", {"ui/panel_dark"});
    plate.raycastTarget = false;
    ui::Text& label = HudLabel(plate.gameObject(), "Label", {}, 44.f, ui::TextAnchor::MiddleCenter);
    // The label was made with an empty placement, so it takes its size from the plate here.
    label.rect()->Stretch();
    label.SetText("CHECKPOINT!");
    label.color = Color::Hex(0xffd23f);
    auto& animator = banner.AddComponent<Animator>();
    AnimationClip idle("Idle", 0.1f);
    idle.Active("Plate", {{0.f, false}});
    AnimationClip shown("CheckpointTextAnimations", 1.6f);
    // The plate pops in from half size, overshoots to 1.12 at 0.15 s and settles at full size by
    // 0.3 s. It holds until 1.35 s, then shrinks to 0.8 and is switched off at 1.6 s. That last
    // key equals the clip's length, so a change of one needs a change of the other.
    shown.Active("Plate", {{0.f, true}, {1.6f, false}})
        .Scale("Plate", {{0.f, {0.5f, 0.5f}},
                         {0.15f, {1.12f, 1.12f}},
                         {0.3f, {1.f, 1.f}},
                         {1.35f, {1.f, 1.f}},
                         {1.6f, {0.8f, 0.8f}}});
    // The clips are moved into the animator, so all their keys must be added before this point.
    animator.AddState(std::move(idle));
    animator.AddState(std::move(shown));
}

// Builds the buttons and the joysticks of both schemes without any condition. They share the
// bottom corners: the tilt buttons cover 28 to 326 from the left edge, and the tilt joystick 40 to
// 270.
void DriveControls(SceneObject& hud) {
    // Buttons: tilt on the left thumb, reverse and gas on the right.
    struct Drive {
        const char* name;
        const char* tag;
        const char* picture;
        ui::Placement at;
    };
    // Offsets run from the anchored corner, so negative values lead inwards from the right and
    // bottom edges. Gas ends 28 from the right edge and is 156 wide, which puts its left side at
    // 184; reverse ends at 200, leaving a gap of 16.
    const Drive drives[] = {
        {"RotateLeftButton",
         tags::kRotateLeft,
         "hud/rotate_left",
         {{0.f, 1.f}, {28.f, -26.f}, {140.f, 140.f}}},
        {"RotateRightButton",
         tags::kRotateRight,
         "hud/rotate_right",
         {{0.f, 1.f}, {186.f, -26.f}, {140.f, 140.f}}},
        {"ReverseButton",
         tags::kReverse,
         "hud/reverse",
         {{1.f, 1.f}, {-200.f, -26.f}, {140.f, 140.f}}},
        {"GasButton", tags::kGass, "hud/gas", {{1.f, 1.f}, {-28.f, -26.f}, {156.f, 156.f}}},
    };
    // Each button gets its own input component, on the object that carries its tag.
    for (const Drive& d : drives)
        ControlButton(hud, d.name, d.tag, d.picture, d.at)
            .gameObject()
            .AddComponent<CarButtonInputController>();

    // Joysticks: tilt on the left, gas (right) and reverse (left) on the right.
    const ui::Look base{"ui/joystick_base", Color::White(), false};
    const ui::Look knob{"ui/joystick_knob", Color::White(), false};
    ui::MakeJoystick(hud, "TiltJoystick", {{0.f, 1.f}, {40.f, -36.f}, {230.f, 230.f}}, base, knob,
                     96.f)
        .gameObject()
        .tag = tags::kRotationJoy;
    ui::MakeJoystick(hud, "GasJoystick", {{1.f, 1.f}, {-40.f, -36.f}, {230.f, 230.f}}, base, knob,
                     96.f)
        .gameObject()
        .tag = tags::kGasJoy;

    // Made without ControlButton because it has a caption and swaps to a pressed picture. What
    // that helper would have set, such as leaving the button out of focus navigation, has to be
    // set by hand here.
    ui::Button& jump =
        ui::MakeButton(hud, "JumpButton", "JUMP", {{1.f, 1.f}, {-40.f, -290.f}, {116.f, 116.f}},
                       {"ui/round_blue", Color::White(), false}, 28.f);
    jump.pressedSprite = "ui/round_blue_pressed";
    jump.navigable = false;
    jump.gameObject().AddComponent<JumpButtonController>();
    ControlButton(hud, "BoostButton", tags::kBoostButton, "hud/boost",
                  {{1.f, 1.f}, {-176.f, -290.f}, {116.f, 116.f}})
        .gameObject()
        .AddComponent<BoostController>();
    // The handle's colour is clear, so the bar shows as a plain gauge with no knob.
    ui::Slider& boost = Bar(hud, "BoostSlider", {{1.f, 1.f}, {-46.f, -420.f}, {240.f, 26.f}},
                            {"ui/slider_fill", Color::Hex(0xf78c2b)}, {"", Color::Clear()});
    boost.gameObject().tag = tags::kBoostSlider;
    // Boost starts full, at the top of the range set in Bar. Setting it without notifying keeps
    // change listeners from running while the HUD is still being built.
    boost.SetValueWithoutNotify(100.f);
    // The bar reaches from 46 to 286 in from the right edge, so the icon, whose right side is at
    // 292, sits 6 beyond it.
    menu::Picture(hud, "BoostIcon", "boost", {{1.f, 1.f}, {-292.f, -414.f}, {38.f, 38.f}});
}

// The panel takes no pointer hits, so it does not block the controls or the view beneath it.
void Console(SceneObject& hud) {
    ui::Image& panel = ui::MakeImage(hud, "DebugPanel", {{0.f, 0.5f}, {22.f, 20.f}, {460.f, 300.f}},
                                     {"ui/panel_dark"});
    panel.raycastTarget = false;
    panel.gameObject().tag = tags::kDebugPanel;
    ui::Text& text = ui::MakeText(panel.gameObject(), "ConsoleText", "", 16.f, {},
                                  ui::TextAnchor::UpperLeft, Color::Hex(0xb8f5b0));
    text.rect()->Stretch(10.f);
    // The console shows the game's log, which is never translated.
    text.SetTranslatable(false);
}

// The "+N" texts that rise from the coins, under everything else on the HUD.
void CoinGains(SceneObject& hud, LevelBuild& b) {
    constexpr int kTexts = 4;
    // The canvas is looked up on the HUD object itself, so `hud` must be the object that holds the
    // Canvas, not a child of it.
    auto* canvas = hud.GetComponent<ui::Canvas>();
    for (int i = 0; i < kTexts; ++i) {
        ui::Text& t = HudLabel(hud, "CoinGain" + std::to_string(i),
                               {{0.f, 0.f}, {0.f, 0.f}, {120.f, 40.f}}, 30.f,
                               ui::TextAnchor::MiddleCenter);
        t.color = Color{1.f, 0.86f, 0.25f, 1.f};
        t.raycastTarget = false;
        auto& gain = t.gameObject().AddComponent<CoinGainText>();
        gain.label = t;
        gain.canvas = canvas;
        // The texts are handed to the coin controller switched off, so none shows when the run
        // opens.
        t.gameObject().SetActive(false);
        b.coins.gainTexts.emplace_back(gain);
    }
}

}  // namespace

ui::Text& MakeControlsHintLine(SceneObject& parent) {
    ui::Text& line = ui::MakeText(parent, "ControlsHint", "", 17.f,
                                  {{0.5f, 1.f}, {0.f, -6.f}, {640.f, 68.f}},
                                  ui::TextAnchor::MiddleCenter, Color::White());
    line.SetBold(true);
    // Writes the default keyboard bindings at once, so the line has words even before a
    // ControlsHint component takes it over.
    ControlsHint::Write(line, InputDevice::Keyboard, Bindings::Defaults());
    return line;
}

// Order matters here. The coin texts are made first so that the later parts draw over them, and
// the drive controls must exist before the pedal looks search for them by name.
void BuildHud(LevelBuild& b, Color progressColor) {
    ui::Canvas& hudCanvas = ui::MakeCanvas(b.scene, "Canvas HUD", 10, true);
    // The right-hand column (stats from the top, boost bar and buttons from the bottom) and
    // the bottom row (tilt, key hint, pedals) nearly meet at the fitted size: a larger
    // interface scale grows the HUD by about 6 % before they would cover one another.
    hudCanvas.smallestArea = {1210.f, 680.f};
    SceneObject& hud = hudCanvas.gameObject();
    // Publishes the HUD object to later steps: BuildChallenge reaches the progress bar's handle
    // through it once this function has returned.
    b.hud = &hud;
    // The score controller gets the same colour that Progress gives the bar's fill.
    b.score.progressBarMapColor = progressColor;
    CoinGains(hud, b);
    TopLeft(hud, b);
    Progress(hud, b, progressColor);
    TopRight(hud, b);
    CheckpointBanner(hud);
    DriveControls(hud);
    Console(hud);

    // The first seconds of a run name the controls of the keyboard or pad in use.
    ui::Text& line = MakeControlsHintLine(hud);
    auto& hint = hud.AddComponent<ControlsHint>();
    hint.text = line;
    hint.showSeconds = 6.f;

    auto& looks = hud.AddComponent<PedalLooks>();
    // Finds a control by name and returns an empty reference if it is not there. A renamed button
    // therefore raises no error here; its entry in the looks is just left empty.
    auto control = [&](const char* name) {
        SceneObject* o = hud.Find(name);
        return o ? Ref<ui::Selectable>(o->GetComponent<ui::Button>()) : Ref<ui::Selectable>();
    };
    looks.gas = control("GasButton");
    looks.reverse = control("ReverseButton");
    // Rotating left counts as tilting back and rotating right as tilting forward.
    looks.tiltBack = control("RotateLeftButton");
    looks.tiltForward = control("RotateRightButton");
    looks.jump = control("JumpButton");
    looks.boost = control("BoostButton");
}

}  // namespace dw
