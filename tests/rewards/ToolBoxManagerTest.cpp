/*
 * Runs the menu's toolbox slots against a store and a clock that the tests set by hand. A slot
 * goes from won, through a started countdown, to ready and opened. That state lives in the store,
 * so the tests seed keys before a launch, then quit and launch again to see what survives. The
 * time left comes from the stored start and the clock, while frames give the manager the chance to
 * look. Clicking a slot selects it, and the calls that follow act on that selection.
 */
#include "rewards/ToolBoxManager.h"

#include <gtest/gtest.h>

#include "RewardsHarness.h"
#include "ToolboxScene.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"
#include "state/TickCount.h"
#include "support/CapturingLogSink.h"

namespace dw {
namespace {

class ToolBoxManagerTest : public ::testing::Test {
  protected:
    // Declared before the harness, since members are initialised in this order and the harness is
    // built from it.
    const DateTime start = DateTime::FromParts(2027, 3, 1, 10, 0, 0);
    test::RewardsHarness h{start};

    void Launch() { h.Launch(test::ToolboxMenu()); }
    ToolBoxManager& manager() { return *ToolBoxManager::instance; }
    // Slots count from 1, as in the store keys, while the manager's arrays start at 0; Button
    // below takes the array index itself.
    std::string Status(int slot) { return manager().texts[slot - 1]->text(); }
    bool StatusShown(int slot) { return manager().texts[slot - 1]->gameObject().activeSelf(); }
    ui::Button& Button(int index) { return *manager().buttons[index]->GetComponent<ui::Button>(); }
    bool SlotClickable(int slot) {
        return manager().containers[slot - 1]->GetComponent<ui::Button>()->interactable;
    }
    void StartSlot(int slot) {
        // The click has to come first: the start call takes no slot and works on the one the click
        // selected.
        manager().ChestButtonClick(slot);
        manager().StartTheClockForOppening();
    }
    // One second of frames: the countdown ticks on the clock, not on frame counts.
    void Tick() { h.Frames(61); }
    int Gears() { return h.store->GetInt(keys::kCurrentMoney); }
};

TEST_F(ToolBoxManagerTest, AWonToolboxWaitsAndItsFirstLookSchedulesAReminder) {
    h.store->SetInt(keys::Chest(1), 2);
    Launch();
    EXPECT_EQ(Status(1), "Start Opening!");
    EXPECT_TRUE(StatusShown(1));
    EXPECT_TRUE(SlotClickable(1));
    EXPECT_FALSE(StatusShown(2));
    EXPECT_FALSE(SlotClickable(2));
    EXPECT_EQ(manager().containers[0]->GetComponent<ui::Image>()->sprite, "toolbox1/closed");

    manager().ChestButtonClick(1);
    EXPECT_TRUE(manager().StartUnlocking->activeSelf());
    EXPECT_EQ(manager().slotActive, 1);
    EXPECT_TRUE(manager().buttons[0]->activeSelf());
    EXPECT_FALSE(manager().buttons[1]->activeSelf());
    EXPECT_FALSE(manager().buttons[2]->activeSelf());
    EXPECT_EQ(manager().timeToOpenTexts[0]->text(), "3:00:00");
    EXPECT_EQ(manager().timeToOpenTexts[1]->text(), "Open time:");
    // The reminder counts from this first look, though no countdown runs yet: 10:00 plus 3 hours.
    // Its id is stored under the channel and the slot.
    const auto reminders = h.notifications.OnChannel("channel-3");
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].notification.fireTime, start.AddHours(3));
    EXPECT_EQ(h.store->GetInt(keys::NotificationId(3, 1)), reminders[0].id);
}

TEST_F(ToolBoxManagerTest, CountdownRunsOnWhileTheGameIsClosed) {
    h.store->SetInt(keys::Chest(1), 1);
    Launch();
    StartSlot(1);
    EXPECT_FALSE(manager().StartUnlocking->activeSelf());
    EXPECT_EQ(Status(1), "2:59:59");
    EXPECT_EQ(h.store->GetInt(keys::ChestOpening(1)), 1);
    EXPECT_EQ(h.store->GetString(keys::kDailyTicks), FormatTickCount(start.ticks));
    EXPECT_FALSE(h.store->HasPendingChanges());
    h.Quit();

    // 2:54:50 of 3 hours leaves 5:10; the text runs one second ahead and pads nothing, giving
    // 0:5:9.
    h.clock.Set(start + TimeSpan::FromSeconds(2 * 3600 + 54 * 60 + 50));
    Launch();
    EXPECT_EQ(Status(1), "0:5:9");
    h.Quit();

    h.clock.Set(start.AddHours(3));
    Launch();
    EXPECT_EQ(Status(1), "Open Now!");  // no countdown frame first
    EXPECT_EQ(h.store->GetInt(keys::ContainerUnlocked(1)), 1);
    EXPECT_TRUE(manager().chestReadyToOpen[0]);
}

TEST_F(ToolBoxManagerTest, CountdownFollowsTheClockWhileTheMenuIsOpen) {
    h.store->SetInt(keys::Chest(1), 1);
    Launch();
    StartSlot(1);
    // 61 minutes leave 1:59:00, shown a second lower; 119 more make exactly 3 hours, which already
    // counts as finished.
    h.clock.Advance(TimeSpan::FromMinutes(61));
    Tick();
    EXPECT_EQ(Status(1), "1:58:59");
    h.clock.Advance(TimeSpan::FromMinutes(119));
    Tick();
    EXPECT_EQ(Status(1), "Open Now!");

    manager().ChestButtonClick(1);  // a ready slot opens at once
    EXPECT_TRUE(manager().OppeningChest->activeSelf());
    EXPECT_FALSE(manager().StartUnlocking->activeSelf());
}

TEST_F(ToolBoxManagerTest, StartingTheSecondSlotLeavesTheFirstOnItsOwnClock) {
    h.store->SetInt(keys::Chest(1), 1);
    h.store->SetInt(keys::Chest(2), 3);
    Launch();
    StartSlot(1);
    // At the check slot 1 has run 1:30 of 3 hours and slot 2 0:30 of 6. If both used the later
    // start, slot 1 would read 2:29:59.
    h.clock.Advance(TimeSpan::FromHours(1));
    StartSlot(2);
    h.clock.Advance(TimeSpan::FromMinutes(30));
    Tick();
    EXPECT_EQ(Status(1), "1:29:59");
    EXPECT_EQ(Status(2), "5:29:59");
    h.Quit();
    Launch();
    EXPECT_EQ(Status(1), "1:29:59");
    EXPECT_EQ(Status(2), "5:29:59");
}

TEST_F(ToolBoxManagerTest, AStoreWithOnlyTheSharedStartStillCountsDown) {
    h.store->SetInt(keys::Chest(1), 1);
    h.store->SetInt(keys::ChestOpening(1), 1);
    // The slot has no start of its own, so the shared one, an hour old, is used: 2:00:00 left,
    // shown as 1:59:59.
    h.store->SetString(keys::kDailyTicks, FormatTickCount(start.AddHours(-1).ticks));
    Launch();
    EXPECT_EQ(Status(1), "1:59:59");

    h.Quit();
    // A start that is not a number must not count as long past, which would unlock the toolbox.
    // The case also relies on the launch above not having stored a start for the slot.
    h.store->SetString(keys::kDailyTicks, "soon");
    Launch();
    Tick();
    EXPECT_EQ(Status(1), "Start Opening!");  // the countdown does not run
    EXPECT_EQ(h.store->GetInt(keys::ContainerUnlocked(1)), 0);
}

TEST_F(ToolBoxManagerTest, OpenNowRefusesACostEqualToTheBalanceAndPaysOneLess) {
    h.store->SetInt(keys::Chest(1), 1);
    h.store->SetInt(keys::kCurrentMoney, 40);
    Launch();
    StartSlot(1);
    struct Case {
        int minutes;
        const char* label;
    } labels[] = {{95, "Open now for 8 oil"}, {105, "Open now for 8 oil"}};
    // The price is the minutes left divided by ten, with halves going to the even number: after 95
    // minutes 85 are left and 8.5 becomes 8; after 105, 75 are left and 7.5 becomes 8 too.
    for (const Case& c : labels) {
        h.clock.Set(start.AddMinutes(c.minutes));
        manager().ChestButtonClick(1);
        EXPECT_EQ(manager().openNowText->text(), c.label) << c.minutes;
        EXPECT_TRUE(manager().buttons[1]->activeSelf());
        EXPECT_FALSE(manager().buttons[0]->activeSelf());
        EXPECT_FALSE(manager().timeToOpenTexts[0]->gameObject().activeSelf());
    }

    CapturingLogSink log;
    // Opening needs more oil than the price: 8 against a price of 8 is refused and changes
    // nothing, while 9 pays and leaves 1.
    h.store->SetInt(keys::kTotalOil, 8);
    manager().OpenNow();
    EXPECT_TRUE(log.Has("NeMa se, moRa da se beRe jos kartOn"));
    EXPECT_EQ(h.store->GetInt(keys::kTotalOil), 8);
    EXPECT_TRUE(manager().StartUnlocking->activeSelf());
    EXPECT_EQ(h.store->GetInt(keys::Chest(1)), 1);

    h.store->SetInt(keys::kTotalOil, 9);
    manager().OpenNow();
    EXPECT_EQ(h.store->GetInt(keys::kTotalOil), 1);
    EXPECT_EQ(manager().oilText->text(), "1");
    EXPECT_FALSE(manager().StartUnlocking->activeSelf());
    EXPECT_TRUE(manager().OppeningChest->activeSelf());
    for (const auto& key : {keys::Chest(1), keys::ChestOpening(1), keys::ContainerUnlocked(1)})
        EXPECT_EQ(h.store->GetInt(key), 0) << key;
    const int reward = Gears() - 40;
    EXPECT_GE(reward, 500);
    EXPECT_LE(reward, 1499);
    EXPECT_EQ(manager().rewardText->text(), "You got " + std::to_string(reward) + " gear!");
    EXPECT_FALSE(StatusShown(1));
    EXPECT_FALSE(SlotClickable(1));
    EXPECT_EQ(manager().containers[0]->GetComponent<ui::Image>()->color, Color::Black());
    EXPECT_FALSE(h.store->HasPendingChanges());

    // The countdown was stopped with the opening: its status line stays as it was.
    h.clock.Advance(TimeSpan::FromHours(2));
    // The clock now stands 225 minutes after the start, past the 3 hours, so a countdown still
    // running would set the unlocked key.
    Tick();
    EXPECT_EQ(h.store->GetInt(keys::ContainerUnlocked(1)), 0);

    EXPECT_TRUE(Button(3).interactable);
    manager().ConfirmAndClose();
    EXPECT_FALSE(Button(3).interactable);
    EXPECT_EQ(manager().gearText->text(), std::to_string(Gears()));
    // The panel outlasts the button press: it is still open after 80 frames and closed by 92, so
    // between 1.33 and 1.53 s.
    h.Frames(80);  // 1.33 s
    EXPECT_TRUE(manager().OppeningChest->activeSelf());
    h.Frames(12);
    EXPECT_FALSE(manager().OppeningChest->activeSelf());
}

TEST_F(ToolBoxManagerTest, RewardsStayWithinFiveHundredOfTheCentre) {
    int low = 1 << 30, high = 0;
    for (int round = 0; round < 200; ++round) {
        // Opening clears the slot's keys, so each round seeds a ready toolbox again before the
        // launch. With the balance at 0, the gears afterwards are the reward.
        h.store->SetInt(keys::Chest(1), 1);
        h.store->SetInt(keys::ContainerUnlocked(1), 1);
        h.store->SetInt(keys::ChestOpening(1), 1);
        h.store->SetInt(keys::kCurrentMoney, 0);
        Launch();
        manager().ChestButtonClick(1);
        low = std::min(low, Gears());
        high = std::max(high, Gears());
    }
    EXPECT_GE(low, 500);
    EXPECT_LE(high, 1499);
    // If rewards are evenly spread, the chance that 200 rounds miss the lowest or the highest
    // hundred is about 0.9 to the power 200, so these bounds do not fail by luck.
    EXPECT_LT(low, 600);
    EXPECT_GT(high, 1400);
}

TEST_F(ToolBoxManagerTest, AnAdvertisementTakesAnHourOffOrOpensTheLastHour) {
    h.store->SetInt(keys::Chest(1), 1);
    Launch();
    StartSlot(1);
    h.clock.Advance(TimeSpan::FromMinutes(30));
    manager().ChestButtonClick(1);
    EXPECT_FALSE(Button(2).interactable);  // no chest advertisement loaded
    // The reward is handed in directly, without an advertising service. It moves the stored start
    // back by 36'000'000'000 ticks of 100 ns, one hour, so 30 minutes on the clock count as 90.
    manager().OnReward();
    EXPECT_EQ(h.store->GetInt(keys::WatchAd(1)), 1);
    EXPECT_EQ(h.store->GetString(keys::ChestTicks(1)),
              FormatTickCount(start.ticks - 36'000'000'000));
    EXPECT_EQ(h.store->GetString(keys::kDailyTicks), h.store->GetString(keys::ChestTicks(1)));
    EXPECT_FALSE(h.store->HasPendingChanges());
    Tick();
    EXPECT_EQ(Status(1), "1:29:59");

    manager().OnReward();  // 1 h 30 min + 1 h < 3 h
    EXPECT_EQ(Status(1), "1:29:59");
    Tick();
    EXPECT_EQ(Status(1), "0:29:59");
    h.clock.Advance(TimeSpan::FromMinutes(30));  // exactly one hour left
    // No frame runs after the clock has moved, so it is this call that opens the toolbox; the
    // watch count still goes up, to 3.
    manager().OnReward();
    EXPECT_EQ(h.store->GetInt(keys::WatchAd(1)), 3);
    EXPECT_TRUE(manager().OppeningChest->activeSelf());
    EXPECT_EQ(h.store->GetInt(keys::Chest(1)), 0);
    EXPECT_GE(Gears(), 500);
}

}  // namespace
}  // namespace dw
