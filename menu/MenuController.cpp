/*
 * Flips a menu panel between shown and hidden, based on the object's own active flag; an unset
 * reference is ignored.
 */
#include "menu/MenuController.h"

#include "platform/core/SceneObject.h"

namespace dw {
namespace {

void Toggle(const Ref<SceneObject>& object) {
    if (object) object->SetActive(!object->activeSelf());
}

}  // namespace

void MenuController::ShowHideSpinWheel() {
    Toggle(wheel);
}
void MenuController::ShowHideRoulette() {
    Toggle(roulette);
}
void MenuController::ShowHideDailyPanel() {
    Toggle(panel);
}

}  // namespace dw
