/*
 * Shows the licence form when something enters the trigger, then keeps the typed name until it is
 * submitted, so SetPlayerName has to run before SubmitButton.
 */
#include "level/TutorialFinishController.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/InputField.h"
#include "state/Keys.h"
#include "state/LicenceDate.h"

namespace dw {

void TutorialFinishController::OnTriggerEnter2D(Collider2D& other) {
    (void)other;
    if (driverLicence) driverLicence->SetActive(true);
}

void TutorialFinishController::SetPlayerName() {
    if (mainInputField) name = mainInputField->text();
}

void TutorialFinishController::SubmitButton() {
    // Returning here leaves the form open and the store untouched, so the player can type again.
    if (name.empty() || name == " ") return;
    Store& store = engine().store();
    store.SetString(keys::kPlayerName, name);
    store.SetString(keys::kLicenceDate, FormatLicenceDate(engine().clock().Today()));
    // Left pending: the menu's start-up saves soon after.
    engine().LoadScene(0);
}

}  // namespace dw
