/*
 * Spins the fortune wheel in a one-panel menu and checks the cost, the motion, the landing angle,
 * the prize and the timed change text. TurnWheel takes the cost and fixes the final angle at once;
 * the frames that follow only turn the disc towards it and pay out on arrival. Button state and
 * balance text are refreshed by frames, so tests run one after changing the money.
 */
#include "rewards/FortuneWheelController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "RewardWindow.h"
#include "RewardsHarness.h"
#include "content/rewards/FortuneWheelPanel.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

// The builder runs later, when the scene loads, so money is captured by value. It is set before
// the controller starts, which is why the first balance text already shows it.
SceneTable WheelScene(int money) {
    SceneTable table;
    table.Add("Menu", [money](Scene& scene) {
        SceneObject& canvas = ui::MakeCanvas(scene, "Canvas").gameObject();
        FortuneWheelController& wheel =
            BuildFortuneWheelPanel(test::MakeRewardWindow(canvas, "roulette"));
        wheel.CurrentMoney = money;
    });
    return table;
}

class FortuneWheelTest : public ::testing::Test {
  protected:
    FortuneWheelController& Launch(int money) {
        h.Launch(WheelScene(money));
        return *h.engine->FindComponent<FortuneWheelController>();
    }
    test::RewardsHarness h;
};

TEST_F(FortuneWheelTest, ATurnNeedsTheWholeCost) {
    FortuneWheelController& wheel = Launch(99);
    EXPECT_EQ(wheel.CurrentMoneyText->text(), "99");
    h.Frames(1);
    EXPECT_FALSE(wheel.TurnButton->interactable);
    const Color faded = wheel.TurnButton->gameObject().GetComponent<ui::Image>()->color;
    EXPECT_EQ(faded, (Color{1.f, 1.f, 1.f, 0.5f}));
    // Called directly, past the disabled button, to show that TurnWheel checks the balance itself.
    wheel.TurnWheel();
    EXPECT_FALSE(wheel._isSpinning);
    EXPECT_EQ(wheel.CurrentMoney, 99);

    wheel.CurrentMoney = 100;
    h.Frames(1);
    EXPECT_TRUE(wheel.TurnButton->interactable);
    wheel.TurnWheel();
    EXPECT_TRUE(wheel._isSpinning);
    EXPECT_EQ(wheel.CurrentMoney, 0);
    EXPECT_EQ(wheel.PreviousMoney, 100);
    EXPECT_EQ(wheel.DeltaText->text(), "-100");
    EXPECT_TRUE(wheel.DeltaText->gameObject().activeSelf());
    h.Frames(1);
    EXPECT_FALSE(wheel.TurnButton->interactable);
    EXPECT_EQ(wheel.CurrentMoneyText->text(), "0");
}

TEST_F(FortuneWheelTest, EveryTurnStopsExactlyOnItsSectorAndPaysWhatTheLabelSays) {
    FortuneWheelController& wheel = Launch(100000);
    SceneObject& disc = *wheel.Wheel;
    std::set<int> prizes;
    // Sixty turns cost 6000 at most, so the starting 100000 cannot run out, and the harness's
    // fixed seed makes the sequence of prizes repeatable.
    for (int turn = 0; turn < 60; ++turn) {
        const int before = wheel.CurrentMoney;
        wheel.TurnWheel();
        const float target = wheel._finalAngle;
        const float from = wheel._startAngle;
        // Angles fall as the disc turns, and -1800 is five full turns.
        ASSERT_LE(target, -1800.f);
        float last = from;
        // Long frames (0.1 s, the longest the engine takes) end the turn mid-frame.
        while (wheel._isSpinning) {
            h.Frames(1, turn % 2 ? 0.1f : 0.033f);
            const float now = disc.localRotation();
            ASSERT_LE(now, last + 1e-3f);
            ASSERT_GE(now, target) << "overshoot";
            last = now;
        }
        EXPECT_EQ(disc.localRotation(), target);
        EXPECT_FLOAT_EQ(wheel._startAngle, std::fmod(target, 360.f));
        // The cost was taken at the start of the turn, so it is added back: a net change of +200
        // at a cost of 100 means a prize of 300.
        const int prize = wheel.CurrentMoney - before + wheel.TurnCost;
        EXPECT_EQ(wheel.DeltaText->text(), "+" + std::to_string(prize));
        prizes.insert(prize);

        // The label standing under the pointer names the prize.
        int under = -1;
        // Label i sits 60 * i degrees round the disc and is under the pointer when its screen
        // angle is a whole number of turns. For a target of -1980, label 3 gives -1980 + 180 =
        // -1800, remainder 0, and the prize is 300.
        for (int i = 0; i < 6; ++i) {
            const float screen = std::fmod(target + 60.f * i, 360.f);
            if (std::abs(screen) < 0.01f) under = i;
        }
        ASSERT_GE(under, 0);
        EXPECT_EQ(disc.Find("Sector" + std::to_string(under))->GetComponent<ui::Text>()->text(),
                  std::to_string(prize));
        h.Frames(1);
        EXPECT_EQ(wheel.CurrentMoneyText->text(), std::to_string(wheel.CurrentMoney));
    }
    EXPECT_EQ(prizes, (std::set<int>{50, 100, 200, 300, 400, 500}));
}

TEST_F(FortuneWheelTest, TheChangeTextHidesOneSecondAfterItWasLastShown) {
    FortuneWheelController& wheel = Launch(1000);
    wheel.TurnWheel();
    h.Frames(30);
    EXPECT_TRUE(wheel.DeltaText->gameObject().activeSelf());
    // 62 frames make about 1.03 s. Frames leaves the clock still, so the hide is timed by frames
    // and not by the clock.
    h.Frames(32);
    EXPECT_FALSE(wheel.DeltaText->gameObject().activeSelf());
    h.RunFor(3.2);
    EXPECT_FALSE(wheel._isSpinning);
    EXPECT_EQ(wheel.DeltaText->text()[0], '+');
    EXPECT_TRUE(wheel.DeltaText->gameObject().activeSelf());
    h.RunFor(0.5);
    wheel.TurnWheel();  // the hide left over from the landing must not cut this one short
    // The landing text was still visible 0.5 s before this turn, so its own hide falls due within
    // these 0.6 s at the latest.
    h.RunFor(0.6);
    EXPECT_TRUE(wheel.DeltaText->gameObject().activeSelf());
    EXPECT_EQ(wheel.DeltaText->text(), "-100");
    h.RunFor(0.5);
    EXPECT_FALSE(wheel.DeltaText->gameObject().activeSelf());
}

TEST(FortuneWheelPrizeTest, PrizeByTruncatedAngle) {
    const std::pair<float, int> table[] = {
        {0.f, 50},     {-0.f, 50},    {-60.f, 100}, {-120.f, 200}, {-180.f, 300}, {-240.f, 400},
        {-300.f, 500}, {-60.7f, 100}, {-59.9f, 50}, {-360.f, 50},  {60.f, 50}};
    for (auto [angle, prize] : table)
        EXPECT_EQ(FortuneWheelController::PrizeFor(angle), prize) << angle;
}

}  // namespace
}  // namespace dw
