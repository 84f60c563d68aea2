#pragma once
// The spinner wheel: it turns idly from the menu's start; the spin button makes it slow
// down in random steps until it has practically stopped (below 1 degree a second). It
// then stops, and the prize the pointer names is paid into the balances. One spin a
// calendar day, kept by "spinWheelButton"; the panel says when the next one comes.
//
// A started spin always pays exactly once. When the panel is hidden, the menu left or the
// game quit before the wheel has stopped, the rest of the slow-down is played out at once,
// step for step as the wheel would have turned, and the sector it stops on is paid.

#include <map>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/DateTime.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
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
    void Update() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    void StartWheelSpin();
    void SlowDownSpin();
    Sequence SlowDown();

    /// Whether today's spin has not been used yet.
    bool CanSpinToday() const;

    /// Plays the rest of a started spin out at once and pays it; `when` is for the log.
    void SettleSpin(const char* when);
    /// The prize sector under the pointer's centre, from the wheel's shapes and pose (so
    /// known while the panel is hidden too); empty when there is none.
    std::string SectorUnderPointer() const;

  private:
    void PayPrize();
    void Credit(const std::string& sector);
    /// The wheel turning for one frame of `frameTime` seconds, as Update turns it.
    void Turn(float frameTime);
    /// Waits for the next slow-down step drawn from the spin's own generator.
    float NextStepWait();
    void ShowNextSpin();

    bool slowingDown_ = false;  // a press is being played out
    // Stopped, and paid once a physics step has seen the final pose, so that the sector
    // the pointer names is the one it really stands on.
    bool prizeDue_ = false;
    double stoppedAtFixedTime_ = 0.0;
    SequenceHandle slowDown_;
    // Each spin draws its slow-down steps from a generator of its own, so playing the
    // spin out draws the very steps the wheel would have taken.
    Random steps_{0};
    /// Game time at which the step being waited for is taken.
    double nextStepAt_ = 0.0;
};

}  // namespace dw
