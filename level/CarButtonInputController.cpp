/*
 * Turns one on-screen button into a held flag on the car. Awake hooks the button, Start picks the
 * role from the object's tag, and Update looks for the car until it has one; presses before that
 * are dropped. A flag stays set from press to release, and the car reads it in its own Update.
 */
#include "level/CarButtonInputController.h"

#include "level/CarController.h"
#include "level/DebugController.h"
#include "level/LevelTags.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace dw {

void CarButtonInputController::Awake() {
    if (auto* button = GetComponent<ui::Button>()) {
        const Ref<CarButtonInputController> self(this);
        button->onPress.AddListener([self] {
            if (self) self->OnPress();
        });
        button->onRelease.AddListener([self] {
            if (self) self->OnRelease();
        });
    }
}

void CarButtonInputController::Start() {
    const std::string& tag = gameObject().tag;
    // A tag that matches none of the four sets no role, and with no role set a press changes
    // nothing.
    if (tag == tags::kGass)
        isGass = true;
    else if (tag == tags::kReverse)
        isReverse = true;
    else if (tag == tags::kRotateLeft)
        isRotateLeft = true;
    else if (tag == tags::kRotateRight)
        isRotateRight = true;
    SceneObject* controller = engine().FindWithTag(tags::kGameController);
    debugController = controller ? controller->GetComponent<DebugController>() : nullptr;
    if (debugController) {
        debugController->ConsoleWrite("---------------------------");
        debugController->ConsoleWrite(":::: TAG => " + tag);
    }
}

void CarButtonInputController::Update() {
    // The search by tag runs only while the reference is empty, and starts again if the car goes
    // away.
    if (car) return;
    SceneObject* player = engine().FindWithTag(tags::kPlayer);
    car = player ? player->GetComponent<CarController>() : nullptr;
}

void CarButtonInputController::OnPress() {
    Set(true);
}
void CarButtonInputController::OnRelease() {
    Set(false);
}

void CarButtonInputController::Set(bool held) {
    if (!car) return;
    const char* line = nullptr;
    // The first role set wins, so one button drives a single control even if several flags are on.
    if (isGass) {
        car->gassClicked = held;
        line = held ? ":::: GAS 1" : ":::: GAS 0";
    } else if (isReverse) {
        car->reverseClicked = held;
        line = held ? ":::: REVERSE 1" : ":::: REVERSE 0";
    } else if (isRotateLeft) {
        car->rotateLeft = held;
        line = held ? ":::: LEFT 1" : ":::: LEFT 0";
    } else if (isRotateRight) {
        car->rotateRight = held;
        line = held ? ":::: RIGHT 1" : ":::: RIGHT 0";
    }
    if (line && debugController) debugController->ConsoleWrite(line);
}

}  // namespace dw
