/*
 * Runs the prize wheel as a small state machine around _isSpinning. TurnWheel takes the cost and
 * fixes the final angle, so the outcome is settled before the wheel moves; Update then animates
 * towards it and pays out once when the time is up. Balance and change texts are updated through
 * short sequences started along the way.
 */
#include "rewards/FortuneWheelController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Saturating.h"

namespace dw {

int FortuneWheelController::PrizeFor(float startAngle) {
    // Angles arrive as zero or negative multiples of 60 below one revolution, which floats hold
    // exactly, so truncating does not shift a sector.
    switch (static_cast<int>(std::trunc(startAngle))) {
        case 0:
            return 50;
        case -60:
            return 100;
        case -120:
            return 200;
        case -180:
            return 300;
        case -240:
            return 400;
        case -300:
            return 500;
        default:
            return 50;
    }
}

void FortuneWheelController::Awake() {
    PreviousMoney = CurrentMoney;
    if (CurrentMoneyText) CurrentMoneyText->SetText(std::to_string(CurrentMoney));
}

void FortuneWheelController::ShowDelta(const std::string& text) {
    // Counted even without a text object; HideDelta compares this number to tell whether its text
    // is still the latest.
    ++deltaShown_;
    if (!DeltaText) return;
    DeltaText->SetText(text);
    DeltaText->gameObject().SetActive(true);
}

void FortuneWheelController::TurnWheel() {
    if (CurrentMoney < TurnCost || _isSpinning) return;
    _rotationTime = 0.f;
    _angles = {0.f, 60.f, 120.f, 180.f, 240.f, 300.f};
    const float a = _angles[engine().random().Range(0, static_cast<int>(_angles.size()))];
    _isSpinning = true;
    PreviousMoney = CurrentMoney;
    CurrentMoney = SaturatingSub(CurrentMoney, TurnCost);
    // Negative turns clockwise, and 1800 is five full revolutions: a sector of 120 gives -1920.
    _finalAngle = -(a + 1800.f);
    ShowDelta("-" + std::to_string(TurnCost));
    StartSequence(HideDelta());
    StartSequence(UpdateMoneyAmount());
}

void FortuneWheelController::Update() {
    // Taken before the spin advances, so the button comes back on the frame after the prize is
    // paid.
    const bool usable = !_isSpinning && CurrentMoney >= TurnCost;
    if (TurnButton) {
        TurnButton->interactable = usable;
        if (auto* image = TurnButton->gameObject().GetComponent<ui::Image>())
            image->color = {1.f, 1.f, 1.f, usable ? 1.f : 0.5f};
    }
    if (!_isSpinning) return;
    _rotationTime += engine().time().deltaTime;
    if (_rotationTime > kTurnSeconds) {
        _rotationTime = kTurnSeconds;
        _isSpinning = false;
        // The remainder keeps its sign: -1920 becomes -120, which pays 200. It must be set before
        // WheelAngle reads it, and it is also where the next turn starts.
        _startAngle = std::fmod(_finalAngle, 360.f);
        WheelAngle();
        StartSequence(HideDelta());
    }
    const float t = _rotationTime / kTurnSeconds;
    // Eases in and out: t of 0.5 gives 0.125 * 4 = 0.5, and t of 1 gives 1.
    const float s = std::clamp(t * t * t * (t * (6.f * t - 15.f) + 10.f), 0.f, 1.f);
    // On the last frame s is 1 and the wheel stands exactly at the final angle.
    const float angle = s >= 1.f ? _finalAngle : _startAngle + (_finalAngle - _startAngle) * s;
    if (Wheel) Wheel->SetLocalRotation(angle);
}

void FortuneWheelController::WheelAngle() {
    RewardMoney(PrizeFor(_startAngle));
}

void FortuneWheelController::RewardMoney(int awardMoney) {
    CurrentMoney = SaturatingAdd(CurrentMoney, awardMoney);
    ShowDelta("+" + std::to_string(awardMoney));
    StartSequence(UpdateMoneyAmount());
}

Sequence FortuneWheelController::HideDelta() {
    // Remembered before the wait. If a new turn starts within a second of a win, the count has
    // moved on and the older hide leaves the new cost text showing.
    const unsigned shown = deltaShown_;
    co_await WaitSeconds(1.0);
    if (shown == deltaShown_ && DeltaText) DeltaText->gameObject().SetActive(false);
}

Sequence FortuneWheelController::UpdateMoneyAmount() {
    // The balance is read after the wait, so the text shows the value at the end of the frame.
    co_await EndOfFrame();
    if (CurrentMoneyText) CurrentMoneyText->SetText(std::to_string(CurrentMoney));
}

}  // namespace dw
