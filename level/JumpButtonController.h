#pragma once
// On the jump button: a press asks the car to jump.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class CarController;
class SceneObject;

class JumpButtonController : public Behaviour {
  public:
    Ref<SceneObject> car;
    Ref<CarController> carController;

    /// Listens to the button on the same object.
    void Awake() override;
    void Start() override;

    void OnPress();
};

}  // namespace dw
