/*
 * Passes presses of the button on the same object to the car's CarController. Awake hooks the
 * press, Start finds the car, and OnPress does nothing when there is none.
 */
#include "level/JumpButtonController.h"

#include "level/CarController.h"
#include "level/LevelTags.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace dw {

void JumpButtonController::Awake() {
    if (auto* button = GetComponent<ui::Button>()) {
        const Ref<JumpButtonController> self(this);
        button->onPress.AddListener([self] {
            if (self) self->OnPress();
        });
    }
}

void JumpButtonController::Start() {
    // LevelController may create the car in its own Awake, so a lookup in this object's Awake
    // could come too early.
    car = engine().FindWithTag(tags::kPlayer);
    carController = car ? car->GetComponent<CarController>() : nullptr;
}

void JumpButtonController::OnPress() {
    if (carController) carController->CarJump();
}

}  // namespace dw
