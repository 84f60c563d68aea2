#pragma once
// Shows the widgets of the stored control scheme: 1 the two joysticks, 2 the four buttons,
// any other scheme both sets. With both sets shown each joystick moves beside the buttons
// of its job (tilt beside the tilt buttons, gas beside gas and reverse), so that every
// control can be pressed where it is drawn.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;
namespace ui {
class Button;
}

class ControllsController : public Behaviour {
  public:
    Ref<SceneObject> gasJoy;
    Ref<SceneObject> rotationJoy;
    Ref<ui::Button> gass;
    Ref<ui::Button> reverse;
    Ref<ui::Button> rotateLeft;
    Ref<ui::Button> rotateRight;

    /// Finds the widgets; stores scheme 2 when no scheme is stored yet.
    void Awake() override;
    void Start() override;
};

}  // namespace dw
