#pragma once
// A six-sector prize wheel with its own balance. A turn costs `TurnCost`, spins for four
// seconds on a smootherstep curve five revolutions plus a random sector clockwise, and
// pays that sector's prize. The balance lives only in memory: every menu start begins
// again from the authored `CurrentMoney`.

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui

class FortuneWheelController : public Behaviour {
  public:
    static constexpr float kTurnSeconds = 4.f;

    bool _isSpinning = false;
    std::array<float, 6> _angles{};
    float _startAngle = 0.f;
    float _finalAngle = 0.f;
    float _rotationTime = 0.f;
    /// The turn button; its Image is faded to half opacity while a turn is not possible.
    Ref<ui::Button> TurnButton;
    Ref<SceneObject> Wheel;
    Ref<ui::Text> DeltaText;
    Ref<ui::Text> CurrentMoneyText;
    int TurnCost = 100;
    int CurrentMoney = 1000;
    int PreviousMoney = 0;

    void Awake() override;
    void Update() override;

    void TurnWheel();
    /// Pays the prize of the sector the last turn ended on (by `_startAngle`).
    void WheelAngle();
    void RewardMoney(int awardMoney);
    /// Hides the change text one second after it was last shown.
    Sequence HideDelta();
    /// Shows the balance once the frame is over.
    Sequence UpdateMoneyAmount();

    /// The prize of a turn that ended at `startAngle` (whole degrees, truncated).
    static int PrizeFor(float startAngle);

  private:
    void ShowDelta(const std::string& text);

    unsigned deltaShown_ = 0;  // counts showings, so an older hide leaves a newer text up
};

}  // namespace dw
