/*
 * Runs the reward calendar in a menu scene on an in-memory store with a hand-set clock, and checks
 * which day can be claimed, what it pays and what is stored. A test seeds the day counter and
 * opening time, calls Launch, then reads the panels as strings of day digits. Seeding must come
 * before Launch, because the offer is worked out when the scene starts. Launch shuts down the
 * previous engine, so a controller reference is valid only until the next call.
 */
#include "rewards/DailyRewardController.h"

#include <gtest/gtest.h>

#include "RewardWindow.h"
#include "RewardsHarness.h"
#include "content/rewards/CalendarPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "rewards/MobileNotifications.h"
#include "state/DateText.h"
#include "state/Keys.h"
#include "support/CapturingLogSink.h"

namespace dw {
namespace {

SceneTable CalendarScene() {
    SceneTable table;
    table.Add("Menu", [](Scene& scene) {
        auto [canvas, gears, oil] = test::MakeRewardMenu(scene);
        SceneObject& content = test::MakeRewardWindow(canvas, "day7Panel");
        BuildCalendarPanel(scene, content, &gears, &oil);
        // The calendar is evaluated at the menu's start even while its panel is hidden.
        content.parent()->parent()->SetActive(false);
    });
    return table;
}

class DailyRewardTest : public ::testing::Test {
  protected:
    DailyRewardController& Launch(DateTime now) {
        h.clock.Set(now);
        h.Launch(CalendarScene());
        return *h.engine->FindComponent<DailyRewardController>();
    }
    // The days whose claim buttons are enabled, and those shown as taken.
    static std::string Offered(const DailyRewardController& c) {
        // Indices count from 0 and days from 1: with the buttons at 0 and 3 enabled the result is
        // "14".
        std::string days;
        for (int i = 0; i < 7; ++i)
            if (c.itemPanels[i]->GetComponent<ui::Button>()->interactable)
                days += std::to_string(i + 1);
        return days;
    }
    static std::string Taken(const DailyRewardController& c) {
        std::string days;
        // Child 2 is the mark of a taken day, so this relies on the order in which the panel's
        // children are added.
        for (int i = 0; i < 7; ++i)
            if (c.itemPanels[i]->GetChild(2)->activeSelf()) days += std::to_string(i + 1);
        return days;
    }
    // nextDay is the stored counter, equal to the number of days already taken: 3 means days 1 to
    // 3 are taken and day 4 comes next. The stored time is when that day opens, one day after the
    // claim.
    void ClaimedBefore(int nextDay, DateTime lastClaim) {
        h.store->SetInt(keys::kCurrentDay, nextDay);
        h.store->SetString(keys::kNewTime, FormatDateText(lastClaim.AddDays(1)));
    }
    const DateTime ten = DateTime::FromParts(2027, 3, 1, 10, 0, 0);
    test::RewardsHarness h;
};

TEST_F(DailyRewardTest, FirstUseOffersDayOneAndAClaimPaysAndMovesOn) {
    DailyRewardController& c = Launch(ten);
    EXPECT_TRUE(c.notification);
    EXPECT_EQ(Offered(c), "1");
    EXPECT_EQ(Taken(c), "");
    h.store->SetInt(keys::kCurrentMoney, 40);
    c.OnClick(0);
    EXPECT_EQ(Offered(c), "");
    EXPECT_EQ(Taken(c), "1");
    EXPECT_EQ(h.store->GetInt(keys::kCurrentMoney), 540);
    EXPECT_EQ(c.gearText->text(), "540");
    EXPECT_EQ(h.store->GetInt(keys::kCurrentDay), 1);
    EXPECT_EQ(h.store->GetString(keys::kNewTime), "03/02/2027 10:00:00");
    EXPECT_FALSE(h.store->HasPendingChanges());

    c.OnClick(0);  // the same day cannot be claimed twice
    c.OnClick(1);  // nor the next one before its time, even 25 hours into the visit
    // The clock is now past the stored opening time, yet day 2 stays shut: running more frames
    // does not work out the offer again.
    h.clock.Advance(TimeSpan::FromHours(25));
    h.Frames(2);
    c.OnClick(1);
    EXPECT_EQ(h.store->GetInt(keys::kCurrentMoney), 540);
    EXPECT_EQ(h.store->GetInt(keys::kCurrentDay), 1);
}

// With a claim at 10:00:00 on 1 March, day 4 can be taken from 10:00:01 on 2 March to 09:59:59 on
// 3 March. One second later the streak is lost and day 1 is offered.
TEST_F(DailyRewardTest, TheNextDayOpensStrictlyAfterADayAndLapsesAtTwo) {
    struct Case {
        TimeSpan sinceClaim;
        const char* offered;
        const char* taken;
    } cases[] = {
        {TimeSpan::FromHours(23), "", "123"},
        {TimeSpan::FromDays(1), "", "123"},
        {TimeSpan::FromDays(1) + TimeSpan::FromSeconds(1), "4", "123"},
        {TimeSpan::FromDays(2) - TimeSpan::FromSeconds(1), "4", "123"},
        {TimeSpan::FromDays(2), "1", ""},
        {TimeSpan::FromDays(9), "1", ""},
    };
    for (const Case& k : cases) {
        ClaimedBefore(3, ten);
        DailyRewardController& c = Launch(ten + k.sinceClaim);
        EXPECT_EQ(Offered(c), k.offered) << k.sinceClaim.TotalSeconds();
        EXPECT_EQ(Taken(c), k.taken) << k.sinceClaim.TotalSeconds();
        // A restart is stored only with the next claim.
        EXPECT_EQ(h.store->GetInt(keys::kCurrentDay), 3);
    }
}

TEST_F(DailyRewardTest, DaySevenPaysOilAndStartsTheCalendarAgainAtOnce) {
    ClaimedBefore(6, ten);
    DailyRewardController& c = Launch(ten.AddHours(30));
    EXPECT_EQ(Offered(c), "7");
    c.OnClick(6);
    EXPECT_EQ(h.store->GetInt(keys::kCurrentMoney), 2000);
    EXPECT_EQ(h.store->GetInt(keys::kTotalOil), 20);
    EXPECT_EQ(c.oilText->text(), "20");
    EXPECT_EQ(h.store->GetInt(keys::kCurrentDay), 0);
    // Only one hour has passed since the claim: with the counter back at 0, day 1 opens without
    // the usual one-day wait.
    EXPECT_EQ(Offered(Launch(ten.AddHours(31))), "1");
}

TEST_F(DailyRewardTest, ANewTimeThatIsNoDateOffersDayOneAndSaysSo) {
    ClaimedBefore(4, ten);
    h.store->SetString(keys::kNewTime, "2027-03-02T10:00");
    // The sink must exist before Launch, since the stored date is read while the scene starts.
    CapturingLogSink log;
    DailyRewardController& c = Launch(ten.AddHours(1));
    EXPECT_TRUE(
        log.HasError("DailyRewardController: \"newTime\" is not a date: \"2027-03-02T10:00\""));
    EXPECT_EQ(Offered(c), "1");
    EXPECT_EQ(Taken(c), "");
}

}  // namespace
}  // namespace dw
