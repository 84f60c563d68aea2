#pragma once
// The spinner wheel: it turns idly from the menu's start; the spin button makes it slow
// down in random steps until it has practically stopped (below 1 degree a second). It
// then stops, and the prize the pointer names is paid into the balances. One spin a
// calendar day, kept by "spinWheelButton"; the panel says when the next one comes.

#include <map>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/DateTime.h"
#include "platform/core/Object.h"
#include "rewards/DailyRewardItem.h"

namespace dw {

class SceneObject;
class MobileNotifications;
class PointerController;
namespace ui {
class Button;
class Text;
}  // namespace ui

class SpinnerWheelController : public Behaviour {
  public:
    /// Below this many degrees a second the wheel counts as stopped.
    static constexpr float kStoppedSpeed = 1.f;

    int pauseTimeInSeconds = 8;
    int speedWhenToStop = 70;
    bool prizePick = false;
    bool canSpin = false;
    /// Degrees per second; lowered by the slow-down steps, never raised.
    float speenSpeed = 300.f;
    std::string notificationTitle = "Test";
    std::string notificationMessage = "Message ";
    Ref<ui::Text> prizeText;
    DateTime notificationDate;
    Ref<SceneObject> wheel;
    Ref<MobileNotifications> notification;

    // Authored for paying the prize.
    /// The pointer whose last sector names the prize.
    Ref<PointerController> pointer;
    /// Prize of each sector, by the sector object's name.
    std::map<std::string, DailyRewardItem, std::less<>> prizes;
    Ref<ui::Button> spinButton;
    /// "Spin once a day!" or when the next spin comes.
    Ref<ui::Text> nextSpinText;
    /// The menu's balance texts, refreshed when a prize is paid.
    Ref<ui::Text> gearText;
    Ref<ui::Text> oilText;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void StartWheelSpin();
    void SlowDownSpin();
    Sequence SlowDown();

    /// Whether today's spin has not been used yet.
    bool CanSpinToday() const;

  private:
    void PayPrize();
    void ShowNextSpin();

    bool slowingDown_ = false;  // a press is being played out
    // Stopped, and paid once a physics step has seen the final pose, so that the sector
    // the pointer names is the one it really stands on.
    bool prizeDue_ = false;
    double stoppedAtFixedTime_ = 0.0;
    SequenceHandle slowDown_;
};

}  // namespace dw
