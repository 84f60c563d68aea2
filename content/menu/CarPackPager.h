#pragma once
// Slides the garage's strip of car cards to the page of the car pack whose list is shown:
// the cards stay in car order under one parent while the tabs show one pack at a time.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;
namespace ui {
class UiRect;
}

class CarPackPager : public Behaviour {
  public:
    Ref<ui::UiRect> strip;
    /// The second pack's list: while it is shown, the strip shows its second page.
    Ref<SceneObject> secondPack;
    float pageWidth = 1000.f;
    /// How quickly the strip follows, per second.
    float speed = 12.f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    float Target() const;
    float home_ = 0.f;  // the strip's authored position: the first page
};

}  // namespace dw
