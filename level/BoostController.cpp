/*
 * Start finds the boost button and the car by tag and ties press and release to StartSpeedBoost
 * and EndSpeedBoost; without a car both do nothing.
 */
#include "level/BoostController.h"

#include "level/CarController.h"
#include "level/LevelTags.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace dw {

void BoostController::Start() {
    SceneObject* button = engine().FindWithTag(tags::kBoostButton);
    boostButton = button ? button->GetComponent<ui::Button>() : nullptr;
    playerCar = engine().FindWithTag(tags::kPlayer);
    playerCarController = playerCar ? playerCar->GetComponent<CarController>() : nullptr;
    if (boostButton) {
        // The listeners can outlive this object, so they hold a Ref and test it instead of
        // capturing a bare pointer.
        const Ref<BoostController> self(this);
        boostButton->onPress.AddListener([self] {
            if (self) self->OnPress();
        });
        boostButton->onRelease.AddListener([self] {
            if (self) self->OnRelease();
        });
    }
}

void BoostController::OnPress() {
    if (playerCarController) playerCarController->StartSpeedBoost();
}

void BoostController::OnRelease() {
    if (playerCarController) playerCarController->EndSpeedBoost();
}

}  // namespace dw
