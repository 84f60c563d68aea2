#pragma once
// Fades a panel in over a short time whenever it is switched on. Panels freeze the game
// (time scale 0), so it counts real time.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {
namespace ui {
class CanvasGroup;
}

class PanelFadeIn : public Behaviour {
  public:
    Ref<ui::CanvasGroup> group;
    float seconds = 0.6f;

    void OnEnable() override;
    void Update() override;
};

}  // namespace dw
