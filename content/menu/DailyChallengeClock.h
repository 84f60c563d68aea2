#pragma once
// When the menu examines the day's challenge: at start, and again when the local date
// changes while the menu is open. Each look runs the menu's check and then moves the
// rotation's reference moment to today at 00:00, so the challenge changes once per
// calendar day, at the first menu visit of the day.

#include "platform/core/Behaviour.h"
#include "platform/core/DateTime.h"
#include "platform/core/Object.h"

namespace dw {

class MenuManager;

class DailyChallengeClock : public Behaviour {
  public:
    Ref<MenuManager> menu;

    void Start() override;
    void Update() override;

  private:
    void Look();

    DateTime lookedOn_{};
};

}  // namespace dw
