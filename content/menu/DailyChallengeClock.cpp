/*
 * Has the menu look at the daily challenge on start and whenever today's date differs from the
 * last look.
 */
#include "content/menu/DailyChallengeClock.h"

#include "menu/MenuManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"

namespace dw {

void DailyChallengeClock::Start() {
    Look();
}

void DailyChallengeClock::Update() {
    if (engine().clock().Today() != lookedOn_) Look();
}

void DailyChallengeClock::Look() {
    // Stored before the menu test, so a missing menu does not bring a new look on every update.
    lookedOn_ = engine().clock().Today();
    if (!menu) return;
    menu->CheckDailyTime();
    menu->SetTodaysDateToDaily();
}

}  // namespace dw
