#pragma once
// On each of the four on-screen drive buttons: sets the car's matching flag while held.
// The role comes from the button's own tag.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class CarController;
class DebugController;

class CarButtonInputController : public Behaviour {
  public:
    Ref<CarController> car;
    bool isGass = false;
    bool isReverse = false;
    bool isRotateLeft = false;
    bool isRotateRight = false;
    Ref<DebugController> debugController;

    /// Listens to the button on the same object.
    void Awake() override;
    void Start() override;
    void Update() override;

    void OnPress();
    void OnRelease();

  private:
    void Set(bool held);
};

}  // namespace dw
