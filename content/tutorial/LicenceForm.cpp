/*
 * Lays out the licence card with its name field and connects both to the TutorialFinishController.
 * Typing passes through SetPlayerName, while the button and Return end in SubmitButton. The
 * listeners hold a Ref and test it first, so they do nothing once the controller is gone.
 */
#include "content/tutorial/LicenceForm.h"

#include <string>

#include "content/menu/MenuKit.h"
#include "level/TutorialFinishController.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;

constexpr int kNameLimit = 24;

}  // namespace

SceneObject& BuildLicenceForm(SceneObject& canvas, TutorialFinishController& finish) {
    // MakePanelRoot sets this pointer to the panel's window, which the title, card and button are
    // laid in; the returned root is what the caller shows.
    SceneObject* window = nullptr;
    SceneObject& form = menu::MakePanelRoot(canvas, "driverLicence", window,
                                            {{0.5f, 0.5f}, {0.f, 0.f}, {760.f, 520.f}});
    menu::WindowTitle(*window, "You passed!");
    Label(*window, "Text", "Write your name on your driver's licence.", 28.f,
          At(40.f, 76.f, 680.f, 40.f), ui::TextAnchor::MiddleCenter, menu::kInkSoft);

    // The card being filled in, as the menu's licence card looks.
    ui::Image& card =
        ui::MakeImage(*window, "Card", At(80.f, 130.f, 600.f, 250.f), {"ui/panel_inset"});
    // The card and its band are decoration, so they are taken out of pointer hits.
    card.raycastTarget = false;
    SceneObject& c = card.gameObject();
    ui::MakeImage(c, "Band", At(14.f, 12.f, 572.f, 58.f), {"ui/button_blue"}).raycastTarget = false;
    Label(c, "Heading", "DRIVER'S LICENCE", 30.f, At(14.f, 8.f, 572.f, 56.f),
          ui::TextAnchor::MiddleCenter, Color::White())
        .SetBold(true);
    menu::Picture(c, "Photo", "app/icon", At(28.f, 86.f, 140.f, 140.f));
    Label(c, "NameCaption", "Name", 24.f, At(192.f, 92.f, 380.f, 30.f), ui::TextAnchor::MiddleLeft,
          menu::kInkSoft);
    ui::InputField& field =
        ui::MakeInputField(c, "NameField", "Type your name", At(188.f, 126.f, 384.f, 70.f),
                           {"ui/panel"}, 30.f, menu::kInk);
    field.characterLimit = kNameLimit;
    field.focusFirst = true;  // Enter starts typing the name

    ui::Button& submit = menu::TextButton(*window, "Submit", "Get my licence", "green",
                                          At(210.f, 400.f, 340.f, 96.f), 32.f);

    // The controller must have its field before the listeners can run, since SetPlayerName is
    // called without the text.
    finish.driverLicence = form;
    finish.mainInputField = field;
    Ref<TutorialFinishController> target(finish);
    // The text argument is ignored; the same handler serves changes and the end of editing, so the
    // name is up to date before the button is pressed.
    auto take = [target](const std::string&) {
        if (target) target->SetPlayerName();
    };
    field.onValueChanged.AddListener(take);
    field.onEndEdit.AddListener(take);
    // Return in the field hands the form in like the button does.
    field.onSubmit.AddListener([target](const std::string&) {
        if (!target) return;
        // The name is set before the form is handed in, so Return submits what the field holds
        // now.
        target->SetPlayerName();
        target->SubmitButton();
    });
    submit.onClick.AddListener([target] {
        if (target) target->SubmitButton();
    });
    return form;
}

}  // namespace dw
