#include "rewards/SpinnerWheelController.h"

#include <fmt/format.h>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/MobileNotifications.h"
#include "rewards/PointerController.h"
#include "state/Keys.h"
#include "state/Saturating.h"
#include "state/TickCount.h"

namespace dw {

void SpinnerWheelController::Awake() {
    notificationDate = engine().clock().Now();
}

void SpinnerWheelController::Start() {
    if (wheel) wheel->SetLocalRotation(wheel->localRotation() + engine().random().Range(0, 361));
    canSpin = true;
    if (SceneObject* holder = engine().FindWithTag("NotificationObject"))
        notification = Ref<MobileNotifications>(holder->GetComponent<MobileNotifications>());
}

void SpinnerWheelController::OnEnable() {
    // Hiding the panel ends its sequences; a spin that was slowing down carries on.
    if (slowingDown_) slowDown_ = StartSequence(SlowDown());
}

bool SpinnerWheelController::CanSpinToday() const {
    const Store& store = engine().store();
    if (!store.HasKey(keys::kSpinWheelButton)) return true;
    const auto last = ParseTickCount(store.GetString(keys::kSpinWheelButton));
    return !last || DateTime{*last}.Date() != engine().clock().Today();
}

void SpinnerWheelController::Update() {
    if (canSpin && wheel)
        wheel->SetLocalRotation(wheel->localRotation() - speenSpeed * engine().time().deltaTime);
    if (prizeDue_ && engine().time().fixedTime > stoppedAtFixedTime_) PayPrize();
    if (slowingDown_ && speenSpeed < kStoppedSpeed) {
        slowingDown_ = false;
        StopSequence(slowDown_);
        speenSpeed = 0.f;  // stopped for good: no later sector changes the named prize
        prizeDue_ = true;
        stoppedAtFixedTime_ = engine().time().fixedTime;
    }
    if (spinButton) spinButton->interactable = !slowingDown_ && !prizeDue_ && CanSpinToday();
    ShowNextSpin();
}

void SpinnerWheelController::StartWheelSpin() {
    if (slowingDown_ || prizeDue_ || !CanSpinToday()) return;
    canSpin = true;
    slowingDown_ = true;
    slowDown_ = StartSequence(SlowDown());
    Store& store = engine().store();
    store.SetString(keys::kSpinWheelButton, FormatTickCount(engine().clock().Now().ticks));
    store.Save();
    if (prizeText) prizeText->gameObject().SetActive(false);
}

void SpinnerWheelController::SlowDownSpin() {
    speenSpeed *= 0.8f;
}

Sequence SpinnerWheelController::SlowDown() {
    while (canSpin) {
        co_await WaitSeconds(engine().random().Range(0.1f, 0.65f));
        SlowDownSpin();
    }
}

void SpinnerWheelController::PayPrize() {
    prizeDue_ = false;
    const Collider2D* sector = pointer ? pointer->currentCollider.get() : nullptr;
    const std::string name = sector ? sector->gameObject().name : std::string();
    const auto prize = prizes.find(name);
    if (prize == prizes.end()) return;
    Store& store = engine().store();
    const int gears = SaturatingAdd(store.GetInt(keys::kCurrentMoney), prize->second.coins);
    const int oil = SaturatingAdd(store.GetInt(keys::kTotalOil), prize->second.oil);
    store.SetInt(keys::kCurrentMoney, gears);
    store.SetInt(keys::kTotalOil, oil);
    store.Save();
    if (gearText) gearText->SetText(std::to_string(gears));
    if (oilText) oilText->SetText(std::to_string(oil));
    if (prizeText) {
        prizeText->SetText("You won " + name + "!");
        prizeText->gameObject().SetActive(true);
    }
}

void SpinnerWheelController::ShowNextSpin() {
    if (!nextSpinText) return;
    if (slowingDown_ || prizeDue_) {
        nextSpinText->SetText("Good luck!");
        return;
    }
    if (CanSpinToday()) {
        nextSpinText->SetText("One free spin a day!");
        return;
    }
    const DateTime now = engine().clock().Now();
    const TimeSpan left = now.Date().AddDays(1) - now;
    nextSpinText->SetText(
        fmt::format("Next spin in {}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds()));
}

}  // namespace dw
