#pragma once
// Shows a distance in one text with the score controller's rule: this object's x plus the
// x of `start`.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;
namespace ui {
class Text;
}

class Distance : public Behaviour {
  public:
    Ref<SceneObject> start;
    Ref<ui::Text> distanceText;
    float distance = 0.f;

    void Update() override;
};

}  // namespace dw
