// Settings: sound, the two control schemes and the way to the keys and pad buttons, the
// debug console switch, the driver's licence and the maker's pages; and the licence card
// itself.

#include <string>

#include "content/menu/GhostToggle.h"
#include "content/menu/LanguageButton.h"
#include "content/menu/MenuKit.h"
#include "content/menu/MenuSections.h"
#include "content/menu/OptionsPanel.h"
#include "content/menu/SoundButtonLook.h"
#include "level/DebugToggleSwitch.h"
#include "level/DriversLicence.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "state/Keys.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;

// A control-scheme option: its picture fades while the other scheme is chosen, and its
// check mark shows while it is the chosen one.
SceneObject& SchemeOption(MenuBuild& b, SceneObject& parent, const std::string& name,
                          const std::string& glyph, const std::string& caption, float x, int type,
                          Ref<SceneObject>& check) {
    // The caption box is wider than the 120 icon, so it starts at -30: its middle, -30 + 90 = 60,
    // is then the icon's middle too.
    ui::Button& option = menu::IconButton(parent, name, glyph, At(x, 0.f, 120.f, 120.f));
    SceneObject& o = option.gameObject();
    Label(o, "Caption", caption, 24.f, At(-30.f, 124.f, 180.f, 34.f)).SetBold(true);
    // Sits on the icon's top right corner and sticks out 12 to the right and 8 above.
    ui::Image& mark = ui::MakeImage(o, "Check", At(84.f, -8.f, 48.f, 48.f),
                                    {"ui/checkbox_on", Color::White(), false});
    mark.raycastTarget = false;
    mark.gameObject().SetActive(false);
    // Returned through the reference parameter, so the caller's field in the menu manager can show
    // and hide the mark later.
    check = mark.gameObject();
    menu::OnClick(option, b.menu, [type](MenuManager& m) {
        m.ClickAudioButton();
        m.chooseControlls(type);
    });
    return o;
}

// The card shown from the settings' licence button. It is a panel beside the settings, not inside
// them, so its Back button has to bring the settings up again.
void LicenceCard(MenuBuild& b) {
    SceneObject* window = nullptr;
    SceneObject& panel = menu::MakePanelRoot(b.canvas, "LicencePanel", window,
                                             {{0.5f, 0.5f}, {0.f, 30.f}, {640.f, 400.f}});
    // The card's first two children are its name and date lines.
    SceneObject& card = ui::MakeRectObject(*window, "Card", At(0.f, 0.f, 640.f, 400.f));
    // Added to the card and not to the panel, since the name and date lines are the card's own
    // children.
    card.AddComponent<DriversLicence>();
    // Room for a name of 24 characters on two lines, or alone on the second one.
    Label(card, "NameLine", "Name: -", 25.f, At(186.f, 106.f, 436.f, 84.f),
          ui::TextAnchor::MiddleLeft)
        .SetBold(true);
    Label(card, "DateLine", "Date: -", 28.f, At(186.f, 192.f, 436.f, 46.f),
          ui::TextAnchor::MiddleLeft);
    // Made after the two lines, although it sits above them, so that those stay the first two
    // children. It still comes before the title, which has to be drawn over it.
    ui::MakeImage(card, "Band", At(22.f, 20.f, 596.f, 78.f), {"ui/button_blue"}).raycastTarget =
        false;
    Label(card, "Title", "DRIVER'S LICENCE", 36.f, At(22.f, 16.f, 596.f, 72.f),
          ui::TextAnchor::MiddleCenter, Color::White())
        .SetBold(true);
    menu::Picture(card, "Photo", "app/icon", At(34.f, 122.f, 136.f, 136.f));
    Label(card, "Note", "Dunewhirl driving authority", 22.f, At(186.f, 246.f, 436.f, 34.f),
          ui::TextAnchor::MiddleLeft, menu::kInkSoft);
    ui::Button& back =
        menu::TextButton(*window, "Back", "Back", "blue", At(230.f, 306.f, 180.f, 68.f));
    // Captures nothing: both panels are read from the menu manager at the click, so it does not
    // matter that the licence field is filled in only afterwards.
    menu::OnClick(back, b.menu, [](MenuManager& m) {
        m.OnClickBack2(m.driversLicence.get());
        if (m.settingsPanel) m.settingsPanel->SetActive(true);
    });
    b.menu.driversLicence = panel;
}

}  // namespace

// Builds the settings window together with the panels reached from it: the controls, the options
// and the licence card. The controls and options panels are swapped with this one, so each opening
// shows the other panel and hides this one, and each way back reverses that.
void BuildSettings(MenuBuild& b) {
    SceneObject* window = nullptr;
    SceneObject& panel = menu::MakePanelRoot(b.canvas, "settingsPanel", window);
    menu::WindowTitle(*window, "Settings");
    MenuManager& m = b.menu;

    Label(*window, "SoundCaption", "Sound", 30.f, At(70.f, 120.f, 220.f, 60.f),
          ui::TextAnchor::MiddleLeft)
        .SetBold(true);
    ui::Button& sound =
        menu::IconButton(*window, "Sound", "sound_on", At(300.f, 108.f, 84.f, 84.f));
    sound.gameObject().AddComponent<SoundButtonLook>();
    menu::OnClick(sound, m, [](MenuManager& mm) {
        // The click is asked for before the switch, so it comes under the sound setting in force
        // when the button was pressed.
        mm.ClickAudioButton();
        mm.MusicOnOff();
    });

    Label(*window, "ControlsCaption", "Controls", 30.f, At(70.f, 250.f, 220.f, 60.f),
          ui::TextAnchor::MiddleLeft)
        .SetBold(true);
    SceneObject& schemes = ui::MakeRectObject(*window, "Schemes", At(300.f, 220.f, 400.f, 170.f));
    // The scheme numbers do not follow the order on screen: Buttons stands first with 2, Joysticks
    // second with 1. They go unchanged to chooseControlls.
    m.buttonsJoy =
        SchemeOption(b, schemes, "Buttons", "gamepad", "Buttons", 0.f, 2, m.checkButtons);
    m.joystick =
        SchemeOption(b, schemes, "Joysticks", "joystick", "Joysticks", 200.f, 1, m.checkJoystick);
    // Under the caption: the keys and pad buttons that drive, in a panel of their own.
    ui::Button& keys = menu::TextButton(*window, "Keys", "Keys and pad", "purple",
                                        At(60.f, 318.f, 230.f, 72.f), 24.f);
    // The handlers below run long after this function has returned, so they copy these references
    // instead of capturing the locals.
    const Ref<SceneObject> settings(panel);
    const Ref<SceneObject> controls(BuildControls(b));
    menu::OnClick(keys, m, [settings, controls](MenuManager& mm) {
        mm.ClickAudioButton();
        if (controls) controls->SetActive(true);
        if (settings) settings->SetActive(false);
    });
    // Relies on BuildControls having made a button called "Back" under "Window"; renaming either
    // breaks this lookup.
    menu::OnClick(*controls->Find("Window/Back")->GetComponent<ui::Button>(), m,
                  [settings, controls](MenuManager& mm) {
                      mm.OnClickBack2(controls.get());
                      if (settings) settings->SetActive(true);
                  });

    Label(*window, "DebugCaption", "Debug console", 30.f, At(70.f, 440.f, 230.f, 60.f),
          ui::TextAnchor::MiddleLeft)
        .SetBold(true);
    ui::Toggle& debug = ui::MakeToggle(*window, "DebugConsole", "", At(300.f, 440.f, 64.f, 64.f),
                                       {"ui/checkbox_off", Color::White(), false},
                                       {"icon/check", menu::kInk, false});
    // Only a stored 1 counts as on. The value is set without notifying and before the listener is
    // attached, so building the panel does not count as a change by the player.
    debug.SetIsOnWithoutNotify(b.scene.engine().store().GetInt(keys::kDebugConsole) == 1);
    auto& debugSwitch = debug.gameObject().AddComponent<DebugToggleSwitch>();
    Ref<DebugToggleSwitch> sw(debugSwitch);
    // The new state is not passed on, since the component's handler takes no argument.
    debug.onValueChanged.AddListener([sw](bool) {
        if (sw) sw->onValueChange();
    });

    BuildGhostToggle(*window, b.scene.engine(), At(740.f, 440.f, 150.f, 60.f),
                     At(900.f, 440.f, 64.f, 64.f));

    // The right-hand column: the licence and the maker's pages.
    struct Link {
        const char* name;
        const char* caption;
        const char* colour;
        void (MenuManager::*action)();
    };
    // A new button on the right needs only a row here. They stand 110 apart, at 120, 230 and 340;
    // a fourth would start at 450 and run into the ghost toggle's row.
    const Link links[] = {
        {"Licence", "Driver's licence", "green", &MenuManager::ShowDriversLicence},
        {"HomePage", "Home page", "blue", &MenuManager::OpenSite},
        {"PrivacyPolicy", "Privacy policy", "purple", &MenuManager::OpenPrivacyPolicy}};
    float y = 120.f;
    for (const Link& l : links) {
        ui::Button& button =
            menu::TextButton(*window, l.name, l.caption, l.colour, At(720.f, y, 290.f, 80.f), 28.f);
        // Copies the member pointer out of the row. The table is local to this function, so a
        // reference to the row would dangle by the time of a click.
        menu::OnClick(button, m, [action = l.action](MenuManager& mm) {
            mm.ClickAudioButton();
            (mm.*action)();
        });
        y += 110.f;
    }
    // The language sits on the sound row, in the room right of the sound button.
    ui::Button& language = menu::TextButton(*window, "Language", LanguageButton::Caption(""),
                                            "orange", At(420.f, 112.f, 270.f, 76.f), 24.f);
    auto& chooser = language.gameObject().AddComponent<LanguageButton>();
    Ref<LanguageButton> choose(chooser);
    menu::OnClick(language, m, [choose](MenuManager& mm) {
        mm.ClickAudioButton();
        // The reference is tested at the click, as the button's handler and the component it calls
        // are held separately.
        if (choose) choose->Next();
    });

    // Volumes and the display, in a panel of their own on the debug row's free middle.
    ui::Button& optionsButton = menu::TextButton(*window, "Options", "Options", "blue",
                                                 At(420.f, 434.f, 270.f, 76.f), 28.f);
    // Gets this panel so that its Back button can show the settings again. The button here does
    // the opposite half.
    Ref<SceneObject> optionsPanel(BuildOptionsPanel(b, panel));
    Ref<SceneObject> settingsRef(panel);
    menu::OnClick(optionsButton, m, [optionsPanel, settingsRef](MenuManager& mm) {
        mm.ClickAudioButton();
        if (optionsPanel) optionsPanel->SetActive(true);
        if (settingsRef) settingsRef->SetActive(false);
    });

    menu::CloseButton(*window);
    // Settings has no parent panel to restore, so its own Back does nothing more than
    // OnClickBack2. The panel is looked up at the click, which is why the field may be set below.
    menu::OnClick(*window->Find("Back")->GetComponent<ui::Button>(), m,
                  [](MenuManager& mm) { mm.OnClickBack2(mm.settingsPanel.get()); });
    m.settingsPanel = panel;
    // Comes last, but its Back handler also reads the settings panel from the manager at the
    // click, so the order of these two lines is free.
    LicenceCard(b);
}

}  // namespace dw
