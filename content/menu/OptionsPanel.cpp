/*
 * Builds the options window and keeps its controls in step with one set of stored options. A
 * control's listener calls a setter, which changes the panel's own copy and goes through Changed:
 * write, save, apply to the engine, redraw. The redraw sets sliders and toggles without notifying
 * them, so it does not feed back into the setters. The copy is read from the store again whenever
 * the panel is enabled. The builder adds the component first and then fills in its references, and
 * the redraw tests each one before use.
 */
#include "content/menu/OptionsPanel.h"

#include <cmath>
#include <string>

#include "content/menu/MenuKit.h"
#include "content/menu/MenuSections.h"
#include "content/menu/OptionsApply.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Translator.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;

constexpr float kCaptionX = 60.f;
constexpr float kControlX = 420.f;

// `y` is the middle of the row: the box is 60 high and starts 30 above it, so a row at 150 spans
// 120 to 180.
ui::Text& Caption(SceneObject& window, const std::string& name, const std::string& text,
                  float y) {
    ui::Text& t = Label(window, name, text, 30.f, At(kCaptionX, y - 30.f, 340.f, 60.f),
                        ui::TextAnchor::MiddleLeft);
    t.SetBold(true);
    return t;
}

// Spans 420 to 840 across, which leaves room for the percent text that the builder puts at 870.
ui::Slider& VolumeSlider(SceneObject& window, const std::string& name, float y) {
    ui::Slider& s = ui::MakeSlider(window, name, At(kControlX, y - 20.f, 420.f, 40.f),
                                   {"ui/slider_track", Color::White()},
                                   {"ui/slider_fill", Color::Hex(0x5dbb63)},
                                   {"ui/slider_handle", Color::White(), false});
    // Whole percents from a pointer; the keys move a tenth of the range.
    s.SetRange(0.f, 100.f);
    return s;
}

// The toggle's own caption stays empty because the builder places the label separately, to the
// left of the box.
ui::Toggle& Switch(SceneObject& window, const std::string& name, float x, float y) {
    return ui::MakeToggle(window, name, "", At(x, y - 32.f, 64.f, 64.f),
                          {"ui/checkbox_off", Color::White(), false},
                          {"icon/check", menu::kInk, false});
}

// A button that steps through its choices; returns its caption.
ui::Text& ChoiceButton(SceneObject& window, MenuManager& m, const std::string& name,
                       const std::string& first, float y, Ref<OptionsPanel> panel,
                       void (OptionsPanel::*next)()) {
    ui::Button& b =
        menu::TextButton(window, name, first, "blue", At(kControlX, y - 34.f, 260.f, 68.f), 28.f);
    menu::OnClick(b, m, [panel, next](MenuManager& mm) {
        mm.ClickAudioButton();
        // The step is a pointer to member, so one builder serves both the frame cap and the
        // interface scale. The panel is tested at the click, not when the button is made.
        if (panel) (panel.get()->*next)();
    });
    // Handed back so that Show can rewrite the button's text after each step.
    return *b.gameObject().Find("Text")->GetComponent<ui::Text>();
}

// Rounds to the nearest whole percent instead of cutting off: 69.99 becomes 70, where a plain cast
// would give 69.
int Percent(float v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

// Zero and below both mean no cap and read "Off"; 60 reads "60 FPS".
std::string OptionsPanel::FrameCapText(int cap) {
    return cap <= 0 ? std::string(N_("Off")) : std::to_string(cap) + " FPS";
}

std::string OptionsPanel::InterfaceScaleText(int percent) {
    return percent <= 0 ? std::string(N_("Auto")) : std::to_string(percent) + " %";
}

void OptionsPanel::OnEnable() {
    // The game's start reported a damaged value already; the panel shows its default.
    options_ = ReadGameOptions(engine().store(), OptionComplaints::Quiet);
    // Opening the panel only refreshes the controls; nothing is written or applied until one of
    // them changes.
    Show();
}

void OptionsPanel::SetMusicVolume(int percent) {
    // A drag can report several values that round to the same percent, such as 49.6 and 50.3 for
    // 50. Returning here spares a save for each of them.
    if (percent == options_.musicVolume) return;
    options_.musicVolume = percent;
    Changed();
}

void OptionsPanel::SetEffectsVolume(int percent) {
    if (percent == options_.effectsVolume) return;
    options_.effectsVolume = percent;
    Changed();
}

// There is no equality test here: the value is stored and saved even when it is the same, and
// ApplyGameOptions leaves the display alone if it already matches.
void OptionsPanel::SetFullscreen(bool on) {
    options_.fullscreen = on;
    Changed();
}

void OptionsPanel::SetVsync(bool on) {
    options_.vsync = on;
    Changed();
}

void OptionsPanel::NextFrameCap() {
    // The step starts from the current value itself, so the panel keeps no index into the list of
    // choices.
    options_.frameCap = NextChoice(FrameCapChoices(), options_.frameCap);
    Changed();
}

void OptionsPanel::NextInterfaceScale() {
    options_.interfaceScale = NextChoice(InterfaceScaleChoices(), options_.interfaceScale);
    Changed();
}

// The common end of every setter. The whole set is written, not just the changed field, and it is
// saved before it is applied.
void OptionsPanel::Changed() {
    Store& store = engine().store();
    WriteGameOptions(store, options_);
    store.Save();
    ApplyGameOptions(engine(), options_);
    Show();
}

void OptionsPanel::Show() {
    // Set without notifying: a notifying call would come back through the setter. The toggles'
    // setters have no equality test, so there it could go round through Changed and Show again.
    if (musicSlider) musicSlider->SetValueWithoutNotify(float(options_.musicVolume));
    if (effectsSlider) effectsSlider->SetValueWithoutNotify(float(options_.effectsVolume));
    // The number goes in as an argument, so the text stays the constant pattern "{} %" at any
    // volume.
    if (musicValue) musicValue->SetText("{} %", {std::to_string(options_.musicVolume)});
    if (effectsValue) effectsValue->SetText("{} %", {std::to_string(options_.effectsVolume)});
    if (fullscreenToggle) fullscreenToggle->SetIsOnWithoutNotify(options_.fullscreen);
    if (vsyncToggle) vsyncToggle->SetIsOnWithoutNotify(options_.vsync);
    if (frameCapCaption) {
        // "Off" is a fixed word and a cap is a pattern with a number, so the two cases set the
        // text differently. Passing 0 covers negative caps too.
        if (options_.frameCap <= 0)
            frameCapCaption->SetText(FrameCapText(0));
        else
            frameCapCaption->SetText("{} FPS", {std::to_string(options_.frameCap)});
    }
    if (interfaceScaleCaption) {
        if (options_.interfaceScale <= 0)
            interfaceScaleCaption->SetText(InterfaceScaleText(0));
        else
            interfaceScaleCaption->SetText("{} %", {std::to_string(options_.interfaceScale)});
    }
}

SceneObject& BuildOptionsPanel(MenuBuild& b, SceneObject& settings) {
    SceneObject* window = nullptr;
    SceneObject& panel = menu::MakePanelRoot(b.canvas, "optionsPanel", window);
    menu::WindowTitle(*window, "Options");
    MenuManager& m = b.menu;
    auto& options = panel.AddComponent<OptionsPanel>();
    // The listeners below keep copies of this reference and test it before use, since they outlive
    // this function's locals.
    Ref<OptionsPanel> self(options);

    // The middles of the five rows, 80 apart. Each control subtracts half its own height, so the
    // first slider, 40 high, runs from 130 to 170.
    const float rows[] = {150.f, 230.f, 310.f, 390.f, 470.f};
    Caption(*window, "MusicCaption", "Music volume", rows[0]);
    ui::Slider& music = VolumeSlider(*window, "MusicVolume", rows[0]);
    options.musicSlider = Ref<ui::Slider>(music);
    options.musicValue = Ref<ui::Text>(
        Label(*window, "MusicValue", "100 %", 28.f, At(870.f, rows[0] - 30.f, 130.f, 60.f),
              ui::TextAnchor::MiddleLeft));
    music.onValueChanged.AddListener([self](float v) {
        if (self) self->SetMusicVolume(Percent(v));
    });

    Caption(*window, "EffectsCaption", "Effects volume", rows[1]);
    ui::Slider& effects = VolumeSlider(*window, "EffectsVolume", rows[1]);
    options.effectsSlider = Ref<ui::Slider>(effects);
    options.effectsValue = Ref<ui::Text>(
        Label(*window, "EffectsValue", "100 %", 28.f, At(870.f, rows[1] - 30.f, 130.f, 60.f),
              ui::TextAnchor::MiddleLeft));
    effects.onValueChanged.AddListener([self](float v) {
        if (self) self->SetEffectsVolume(Percent(v));
    });

    Caption(*window, "FullscreenCaption", "Full screen", rows[2]);
    ui::Toggle& fullscreen = Switch(*window, "Fullscreen", kControlX, rows[2]);
    options.fullscreenToggle = Ref<ui::Toggle>(fullscreen);
    fullscreen.onValueChanged.AddListener([self](bool on) {
        if (self) self->SetFullscreen(on);
    });
    // Vsync shares the full screen row: that switch ends at 484, this caption runs from 560 to 760
    // and its switch starts at 780.
    Label(*window, "VsyncCaption", "Vsync", 30.f, At(560.f, rows[2] - 30.f, 200.f, 60.f),
          ui::TextAnchor::MiddleLeft)
        .SetBold(true);
    ui::Toggle& vsync = Switch(*window, "Vsync", 780.f, rows[2]);
    options.vsyncToggle = Ref<ui::Toggle>(vsync);
    vsync.onValueChanged.AddListener([self](bool on) {
        if (self) self->SetVsync(on);
    });

    Caption(*window, "FrameCapCaption", "Frame cap", rows[3]);
    // "Off" here and "Auto" below are only starting texts; Show replaces them with the stored
    // choices.
    options.frameCapCaption = Ref<ui::Text>(
        ChoiceButton(*window, m, "FrameCap", "Off", rows[3], self, &OptionsPanel::NextFrameCap));
    Caption(*window, "InterfaceScaleCaption", "Interface scale", rows[4]);
    options.interfaceScaleCaption = Ref<ui::Text>(ChoiceButton(
        *window, m, "InterfaceScale", "Auto", rows[4], self, &OptionsPanel::NextInterfaceScale));

    menu::CloseButton(*window);
    Ref<SceneObject> panelRef(panel), settingsRef(settings);
    // CloseButton must come first, because the lookup needs the window's "Back" child to exist.
    menu::OnClick(*window->Find("Back")->GetComponent<ui::Button>(), m,
                  [panelRef, settingsRef](MenuManager& mm) {
                      mm.OnClickBack2(panelRef.get());
                      // Settings was hidden when this panel opened, so going back has to show it
                      // again.
                      if (settingsRef) settingsRef->SetActive(true);
                  });
    return panel;
}

}  // namespace dw
