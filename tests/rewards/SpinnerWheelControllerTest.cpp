/*
 * Plays the daily prize wheel in a real scene and checks a spin from its start to its payout. The
 * pointer finds the prize through physics, so the tests work out the expected sector from the
 * wheel's angle and compare the two. A spin stamps the day in the store, slows down over the
 * frames and pays into the stored balances. The last tests cut a spin short and compare it with an
 * undisturbed one in a second harness, so both must take the same steps up to the start.
 */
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
#include "support/CapturingLogSink.h"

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
        // Child i sits 45 * i degrees round the wheel, so it is on top when rotation + 45 * i
        // comes to 0. At -100 degrees child 2 gives -10 and is named. fmod keeps the sign, so the
        // sum is folded into -180..180 before it is compared with the half-width of 22.5.
        for (int i = 0; i < 8; ++i) {
            float d = std::fmod(rotation + 45.f * i, 360.f);
            if (d < -180.f) d += 360.f;
            if (d > 180.f) d -= 360.f;
            if (std::abs(d) < 22.5f) return s.wheel->GetChild(i)->name;
        }
        // An angle exactly on a border ends here: both neighbours lie 22.5 away and the comparison
        // is strict.
        return "";
    }
    // Runs until the wheel has been stopped by a spin; returns the seconds it took.
    double RunUntilStopped(SpinnerWheelController& s) {
        double t = 0;
        // Looks at the speed each quarter second, so the result is rounded up to that step. The 60
        // second cap turns a wheel that never stops into a failed bound in the caller instead of a
        // hang.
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
    // Each frame turns 300 * 0.02 = 6 degrees, so 120 frames make two full turns and bring each of
    // the eight sectors under the pointer.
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
    // The day is written and saved at the start, before the result is known, so the free spin is
    // already used up while the wheel turns.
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
    // A second start on the same day has to be refused: neither the pose nor the balance moves.
    s.StartWheelSpin();
    h.RunFor(1.0);
    EXPECT_EQ(s.wheel->localRotation(), stoppedAt);
    EXPECT_EQ(h.store->GetInt(keys::kCurrentMoney), prize.coins);

    // Midnight is 14 hours after the spin, so the free spin returns with the calendar day, not
    // after 24 hours.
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

// How a started spin can end before the wheel has stopped by itself.
enum class Cut { Quit, HidePanel };

// The delay has to be shorter than the spin itself; logged is the phrase that tells the two cuts
// apart in the log.
struct CutCase {
    double afterSeconds;
    Cut cut;
    const char* logged;
};

class SpinCutShort : public SpinnerWheelTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(SpinCutShort, PaysOnceThePrizeTheWheelWouldHaveStoppedOn) {
    const CutCase& c = GetParam();
    // The same spin, left to stop on its own.
    test::RewardsHarness alone;
    // The control run uses the same scene, five frames and start call as the run below; a
    // different number of steps could end the spin in another sector.
    alone.Launch(SpinnerScene());
    auto& left = *alone.engine->FindComponent<SpinnerWheelController>();
    alone.Frames(5);
    left.StartWheelSpin();
    for (double t = 0; left.speenSpeed > 0.f && t < 60.0; t += 0.25) alone.RunFor(0.25);
    alone.RunFor(0.25);  // paid once a step has seen the final pose
    const std::string stoppedOn = left.pointer->PrizeTitle->text();
    const DailyRewardItem prize = left.prizes.at(stoppedOn);
    ASSERT_EQ(alone.store->GetInt(keys::kCurrentMoney), prize.coins);

    CapturingLogSink log;
    SpinnerWheelController& s = Launch();
    h.Frames(5);
    s.StartWheelSpin();
    h.RunFor(c.afterSeconds);
    // Guards the delay: if the spin had already paid, the cut would test nothing.
    ASSERT_EQ(h.store->GetInt(keys::kCurrentMoney), 0) << "not yet paid";
    if (c.cut == Cut::Quit) {
        h.Quit();
    } else {
        s.gameObject().parent()->parent()->SetActive(false);
        // Physics steps round the wheel's pose a little; played out there are none.
        EXPECT_NEAR(s.wheel->localRotation(), left.wheel->localRotation(), 0.05f);
    }
    // No frame runs between the cut and these checks, so the prize has to be paid and saved inside
    // the quit or the hiding itself.
    EXPECT_EQ(h.store->GetInt(keys::kCurrentMoney), prize.coins);
    EXPECT_EQ(h.store->GetInt(keys::kTotalOil), prize.oil);
    EXPECT_FALSE(h.store->HasPendingChanges());
    EXPECT_TRUE(log.Has(std::string("Spinner: the spin was played out ") + c.logged +
                        "; it stops on " + stoppedOn));

    // Never paid again: not by the panel, a quit, nor the next start of the game.
    if (h.engine) {
        // An engine is left only after hiding; a quit has ended it, and s with it.
        s.gameObject().parent()->parent()->SetActive(true);
        h.RunFor(2.0);
        h.Quit();
    }
    h.Launch(SpinnerScene());
    h.RunFor(2.0);
    h.Quit();
    EXPECT_EQ(h.store->GetInt(keys::kCurrentMoney), prize.coins);
    EXPECT_EQ(h.store->GetInt(keys::kTotalOil), prize.oil);
}

// Each cut is tried early and at four seconds, which is still within the shortest spin that the
// test above accepts.
INSTANTIATE_TEST_SUITE_P(Spinner, SpinCutShort,
                         ::testing::Values(CutCase{0.5, Cut::Quit, "at quit"},
                                           CutCase{4.0, Cut::Quit, "at quit"},
                                           CutCase{0.5, Cut::HidePanel, "as the spinner closed"},
                                           CutCase{4.0, Cut::HidePanel, "as the spinner closed"}),
                         [](const ::testing::TestParamInfo<CutCase>& info) {
                             // GoogleTest wants plain letters and digits in a parameter name, so
                             // 0.5 s becomes whole milliseconds: QuitAfter500ms.
                             return std::string(info.param.cut == Cut::Quit ? "Quit"
                                                                            : "HidePanel") +
                                    "After" + std::to_string(int(info.param.afterSeconds * 1000)) +
                                    "ms";
                         });

}  // namespace
}  // namespace dw
