#pragma once
// On the boost button: the car boosts while it is held.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class CarController;
class SceneObject;
namespace ui {
class Button;
}

class BoostController : public Behaviour {
  public:
    Ref<ui::Button> boostButton;
    Ref<SceneObject> playerCar;
    Ref<CarController> playerCarController;

    void Start() override;

    void OnPress();
    void OnRelease();
};

}  // namespace dw
