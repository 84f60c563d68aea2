#pragma once
// Toggles the menu's three side panels: the daily calendar, the spinner wheel and the
// fortune wheel.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;

class MenuController : public Behaviour {
  public:
    // Authored.
    Ref<SceneObject> panel;
    Ref<SceneObject> wheel;
    Ref<SceneObject> roulette;

    void ShowHideSpinWheel();
    void ShowHideRoulette();
    void ShowHideDailyPanel();
};

}  // namespace dw
