#include "rewards/SpinnerWheelController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "RewardWindow.h"
#include "RewardsHarness.h"
#include "content/rewards/SpinnerWheelPanel.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRect.h"
#include "rewards/MobileNotifications.h"
#include "rewards/PointerController.h"
#include "state/Keys.h"
#include "state/TickCount.h"

namespace dw {
namespace {

SceneTable SpinnerScene() {
    SceneTable table;
    table.Add("Menu", [](Scene& scene) {
        auto [canvas, gears, oil] = test::MakeRewardMenu(scene);
        BuildSpinnerWheelPanel(test::MakeRewardWindow(canvas, "daylySpin"), &gears, &oil);
    });
    return table;
}

class SpinnerWheelTest : public ::testing::Test {
  protected:
    SpinnerWheelController& Launch() {
        h.Launch(SpinnerScene());
        return *h.engine->FindComponent<SpinnerWheelController>();
    }
    // The name of the sector whose band is under the pointer at the top, from the angle.
    static std::string SectorAtTop(const SpinnerWheelController& s) {
        return SectorAt(s, s.wheel->localRotation());
    }
    static std::string SectorAt(const SpinnerWheelController& s, float rotation) {
        for (int i = 0; i < 8; ++i) {
            float d = std::fmod(rotation + 45.f * i, 360.f);
            if (d < -180.f) d += 360.f;
            if (d > 180.f) d -= 360.f;
            if (std::abs(d) < 22.5f) return s.wheel->GetChild(i)->name;
        }
        return "";
    }
    // Runs until the wheel has been stopped by a spin; returns the seconds it took.
    double RunUntilStopped(SpinnerWheelController& s) {
        double t = 0;
        while (s.speenSpeed > 0.f && t < 60.0) {
            h.RunFor(0.25);
            t += 0.25;
        }
        return t;
    }
    test::RewardsHarness h;
};

TEST_F(SpinnerWheelTest, TurnsSteadilyAndThePointerNamesTheSectorUnderIt) {
    SpinnerWheelController& s = Launch();
    EXPECT_TRUE(s.canSpin);
    EXPECT_EQ(s.notification.get(), MobileNotifications::instance.get());
    // Frames of one physics step each: the step sees the pose the last frame left.
    std::set<std::string> named;
    for (int i = 0; i < 120; ++i) {
        const float before = s.wheel->localRotation();
        h.Frames(1, 0.02f);
        EXPECT_NEAR(before - s.wheel->localRotation(), 300.f * 0.02f, 1e-3f);
        // Shapes carry a thin skin, so a sector enters a fraction of a degree early.
        if (SectorAt(s, before - 0.5f) == SectorAt(s, before + 0.5f)) {
            EXPECT_EQ(s.pointer->PrizeTitle->text(), SectorAt(s, before)) << i << " at " << before;
        }
        named.insert(s.pointer->PrizeTitle->text());
    }
    EXPECT_EQ(named.size(), 8u);
    EXPECT_EQ(s.speenSpeed, 300.f);
    EXPECT_TRUE(s.spinButton->interactable);
}

TEST_F(SpinnerWheelTest, ASpinSlowsDownStopsAndPaysTheNamedPrizeOncePerDay) {
    const DateTime morning = DateTime::FromParts(2027, 3, 1, 10, 0, 0);
    h.clock.Set(morning);
    SpinnerWheelController& s = Launch();
    h.Frames(5);
    s.StartWheelSpin();
    EXPECT_EQ(h.store->GetString(keys::kSpinWheelButton), FormatTickCount(morning.ticks));
    EXPECT_FALSE(h.store->HasPendingChanges());
    h.Frames(1);
    EXPECT_FALSE(s.spinButton->interactable);

    const double seconds = RunUntilStopped(s);
    EXPECT_GT(seconds, 4.0);
    EXPECT_LT(seconds, 25.0);
    const std::string named = s.pointer->PrizeTitle->text();
    EXPECT_EQ(named, SectorAtTop(s));
    const DailyRewardItem prize = s.prizes.at(named);
    EXPECT_EQ(h.store->GetInt(keys::kCurrentMoney), prize.coins);
    EXPECT_EQ(h.store->GetInt(keys::kTotalOil), prize.oil);
    EXPECT_EQ(s.gearText->text(), std::to_string(prize.coins));
    EXPECT_EQ(s.prizeText->text(), "You won " + named + "!");
    EXPECT_FALSE(h.store->HasPendingChanges());

    const float stoppedAt = s.wheel->localRotation();
    h.RunFor(2.0);
    EXPECT_EQ(s.wheel->localRotation(), stoppedAt);
    EXPECT_FALSE(s.spinButton->interactable);
    EXPECT_EQ(s.nextSpinText->text().substr(0, 14), "Next spin in 1");  // 13:59:xx to midnight
    s.StartWheelSpin();
    h.RunFor(1.0);
    EXPECT_EQ(s.wheel->localRotation(), stoppedAt);
    EXPECT_EQ(h.store->GetInt(keys::kCurrentMoney), prize.coins);

    h.clock.Set(morning.Date().AddDays(1));
    h.Frames(1);
    EXPECT_TRUE(s.spinButton->interactable);
    EXPECT_EQ(s.nextSpinText->text(), "One free spin a day!");
}

TEST_F(SpinnerWheelTest, HidingThePanelMidSpinDoesNotLeaveTheWheelTurningForever) {
    SpinnerWheelController& s = Launch();
    s.StartWheelSpin();
    h.RunFor(1.0);
    SceneObject& root = *s.gameObject().parent()->parent();
    root.SetActive(false);
    h.RunFor(1.0);
    root.SetActive(true);
    EXPECT_LT(RunUntilStopped(s), 30.0);
    EXPECT_EQ(s.speenSpeed, 0.f);
}

}  // namespace
}  // namespace dw
