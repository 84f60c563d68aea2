/*
 * Lays out the wheel on the left and the balance, cost and turn button on the right, then hands
 * the pieces that change to a FortuneWheelController on the content object itself. The controller
 * is added first, since the turn cost is read from it and the pieces are stored in it. A click on
 * the button goes straight to TurnWheel.
 */
#include "content/rewards/FortuneWheelPanel.h"

#include "content/rewards/RewardLooks.h"
#include "content/rewards/WheelParts.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "rewards/FortuneWheelController.h"

namespace dw {

FortuneWheelController& BuildFortuneWheelPanel(SceneObject& content) {
    FortuneWheelController& wheel = content.AddComponent<FortuneWheelController>();
    SceneObject& area =
        ui::MakeRectObject(content, "WheelArea", {{0.f, 0.5f}, {70.f, -14.f}, {490.f, 490.f}});
    std::vector<std::string> prizes;
    // Six steps of 60 degrees cover the full turn. Asking PrizeFor for each label keeps the
    // painted prizes equal to what the controller gives for those angles.
    for (float angle : {0.f, -60.f, -120.f, -180.f, -240.f, -300.f})
        prizes.push_back(std::to_string(FortuneWheelController::PrizeFor(angle)));
    wheel.Wheel = Ref<SceneObject>(&MakeWheel(area, "wheel/fortune", 450.f, prizes, 126.f, 44.f));

    SceneObject& side =
        ui::MakeRectObject(content, "Side", {{1.f, 0.5f}, {-80.f, 0.f}, {360.f, 480.f}});
    ui::MakeText(side, "BalanceLabel", "Wheel balance", 30.f,
                 {{0.5f, 0.f}, {0.f, 10.f}, {340.f, 44.f}}, ui::TextAnchor::MiddleCenter,
                 rewardlook::kInkSoft);
    ui::MakeImage(side, "GearIcon", {{0.5f, 0.f}, {-118.f, 62.f}, {76.f, 76.f}},
                  {"gear_icon", Color::White(), false});
    ui::Text& balance =
        ui::MakeText(side, "Balance", "1000", 60.f, {{0.5f, 0.f}, {40.f, 60.f}, {220.f, 80.f}},
                     ui::TextAnchor::MiddleLeft, rewardlook::kInk);
    balance.SetBold(true);
    wheel.CurrentMoneyText = Ref<ui::Text>(&balance);
    ui::Text& delta =
        ui::MakeText(side, "Delta", "", 48.f, {{0.5f, 0.f}, {0.f, 150.f}, {300.f, 64.f}},
                     ui::TextAnchor::MiddleCenter, Color::Hex(0xF78C2B));
    delta.SetBold(true);
    // The text starts empty and hidden, and the controller gets a reference to it below.
    delta.gameObject().SetActive(false);
    wheel.DeltaText = Ref<ui::Text>(&delta);
    // The cost is read once while building, so a later change of TurnCost does not reach this
    // label.
    ui::MakeText(side, "Cost", "One turn: " + std::to_string(wheel.TurnCost), 30.f,
                 {{0.5f, 1.f}, {0.f, -150.f}, {340.f, 44.f}}, ui::TextAnchor::MiddleCenter,
                 rewardlook::kInkSoft);
    ui::Button& turn = rewardlook::MakeColourButton(
        side, "TurnButton", "Turn!", {{0.5f, 1.f}, {0.f, -20.f}, {300.f, 110.f}}, "green", 44.f);
    // The controller fades the button itself; the disabled look adds nothing on top.
    turn.disabledColor = Color::White();
    turn.disabledSprite.clear();
    Ref<FortuneWheelController> target(&wheel);
    turn.onClick.AddListener([target] {
        // The reference is tested on each click, in case the controller has gone.
        if (target) target->TurnWheel();
    });
    wheel.TurnButton = Ref<ui::Button>(&turn);
    return wheel;
}

}  // namespace dw
