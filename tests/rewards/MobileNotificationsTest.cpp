/*
 * Launches and quits a menu holding the notifications object against a fake scheduler, and checks
 * what is sent, when it fires and which ids are stored. A menu start clears the tray and schedules
 * the mini-game series, plus the daily series once all seven first-time reminders are out; those
 * go out one per quit. The harness owns the store and the scheduler, so both outlive a relaunch,
 * and the stored ids let a later start find and replace its earlier reminders.
 */
#include "rewards/MobileNotifications.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RewardsHarness.h"
#include "platform/core/Log.h"
#include "rewards/NotificationMessages.h"
#include "state/Keys.h"
#include "state/TickCount.h"

namespace dw {
namespace {

// "Driver" is the name used while the store holds none; a stored player name takes its place in
// the messages.
SceneTable MenuWithNotifications() {
    SceneTable table;
    table.Add("Menu", [](Scene& scene) {
        SceneObject& o = scene.CreateObject("Notifications");
        o.tag = "NotificationObject";
        o.AddComponent<MobileNotifications>().playerName = "Driver";
    });
    return table;
}

std::vector<std::string> Texts(const std::vector<ScheduledNotification>& list) {
    std::vector<std::string> out;
    for (const auto& n : list) out.push_back(n.notification.text);
    return out;
}

// Both lists are taken by value, so sorting leaves the caller's order alone. Repeated texts must
// match in number too.
bool SameElements(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

class MobileNotificationsTest : public ::testing::Test {
  protected:
    // Must stay above the harness, whose initializer reads it: members are initialized in the
    // order they are declared.
    const DateTime today = DateTime::FromParts(2027, 3, 1);
    test::RewardsHarness h{today.AddHours(10)};
};

TEST_F(MobileNotificationsTest, MenuStartClearsTheTrayAndSchedulesTheMiniGameSeries) {
    h.Launch(MenuWithNotifications());
    EXPECT_EQ(h.notifications.calls().front(), "cancel displayed");
    EXPECT_EQ(MobileNotifications::instance.get(),
              h.engine->FindWithTag("NotificationObject")->GetComponent<MobileNotifications>());

    const auto mini = h.notifications.OnChannel("channel-2");
    ASSERT_EQ(mini.size(), 11u);
    // Reminders are 48 hours apart at 09:00: n = 1 is 1 March, n = 2 is 3 March and n = 11 is 21
    // March.
    for (int n = 1; n <= 11; ++n) {
        const ScheduledNotification& s = mini[n - 1];
        // 09:00 today is handed over although the menu starts at 10:00.
        EXPECT_EQ(s.notification.fireTime, today.AddHours(9 + 48 * (n - 1))) << n;
        EXPECT_EQ(s.notification.title, "Dunewhirl");
        EXPECT_EQ(s.notification.smallIcon, "icon_0");
        EXPECT_EQ(s.notification.largeIcon, "icon_1");
        EXPECT_EQ(h.store->GetInt(keys::NotificationId(2, n)), s.id);
    }
    // The texts are shuffled before sending, so only the set of them can be compared, along with
    // the rule that the list's last message does not stay last.
    EXPECT_TRUE(SameElements(Texts(mini), MiniGameMessages()));
    EXPECT_NE(mini.back().notification.text, MiniGameMessages().back());
    EXPECT_TRUE(h.notifications.OnChannel("channel-1").empty());
    EXPECT_FALSE(h.store->HasPendingChanges());

    const NotificationChannel& channel = h.notifications.channels().at("channel-2");
    EXPECT_EQ(channel.name, "Mini-Game Channel");
    EXPECT_EQ(channel.description, "used for reminding players about our mini games");
    EXPECT_EQ(channel.importance, NotificationImportance::Default);
    EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights ||
                 channel.enableVibration || channel.lockScreenVisibility != 0 ||
                 !channel.vibrationPattern.empty());
}

TEST_F(MobileNotificationsTest, AfterTheFirstTimeSeriesTheDailySeriesFiresAtMidnightsWithTheName) {
    // 7 means the first-time series is complete, which is the condition for the daily series to be
    // scheduled.
    h.store->SetInt(keys::kFirstTimeNotification, 7);
    h.store->SetString(keys::kPlayerName, "Ana");
    h.Launch(MenuWithNotifications());

    const auto daily = h.notifications.OnChannel("channel-1");
    ASSERT_EQ(daily.size(), 19u);
    for (int n = 1; n <= 19; ++n)
        EXPECT_EQ(daily[n - 1].notification.fireTime, today.AddDays(n)) << n;
    EXPECT_TRUE(SameElements(Texts(daily), DailyRewardMessages("Ana")));
    EXPECT_NE(daily.back().notification.text, DailyRewardMessages("Ana").back());
    EXPECT_EQ(h.notifications.channels().at("channel-1").name, "Daily Channel");
}

TEST_F(MobileNotificationsTest, EveryStartReplacesThePendingCopiesOfItsSeries) {
    h.Launch(MenuWithNotifications());
    const int firstOfFirstStart = h.store->GetInt(keys::NotificationId(2, 1));
    h.notifications.DeliverDue(h.clock.Now());  // 09:00 today has gone out
    // Launch quits the running game first, and that quit sends a first-time reminder on channel-4.
    // The counts below are therefore taken per channel.
    h.Launch(MenuWithNotifications());

    const auto calls = h.notifications.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "send channel-2"), 22);
    const auto mini = h.notifications.OnChannel("channel-2");
    // The second start cancels the ten reminders still pending before it sends eleven new ones;
    // otherwise 21 would be listed.
    EXPECT_EQ(mini.size(), 11u);
    EXPECT_EQ(h.notifications.CheckScheduledNotificationStatus(firstOfFirstStart),
              NotificationStatus::Unknown);  // delivered, then cleared by the second start
}

TEST_F(MobileNotificationsTest, ASeriesWhoseLastReminderWasDeliveredIsScheduledAgain) {
    h.store->SetInt(keys::kFirstTimeNotification, 7);
    // Sends are numbered in order: 19 daily reminders, then the 11 mini-game ones.
    h.notifications.ForceStatus(30, NotificationStatus::Delivered);
    h.Launch(MenuWithNotifications());
    EXPECT_EQ(h.store->GetInt(keys::NotificationId(2, 11)), 41);
    EXPECT_EQ(h.store->GetInt(keys::NotificationId(1, 19)), 19);
    const auto calls = h.notifications.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "status 19"), calls.end());
    EXPECT_EQ(h.notifications.sendCount(), 19 + 11 + 11);
}

// Each of the other elements must turn up last at least once in 400 rounds, so a shuffle that
// merely swapped a fixed pair would fail for sizes 11 and 19. With two elements the only allowed
// result is the swapped pair.
TEST_F(MobileNotificationsTest, ShuffleNeverLeavesTheLastElementLast) {
    h.Launch(MenuWithNotifications());
    auto& notifications = *MobileNotifications::instance;
    for (int size : {2, 11, 19}) {
        std::set<std::string> seenLast;
        for (int round = 0; round < 400; ++round) {
            std::vector<std::string> list;
            for (int i = 0; i < size; ++i) list.push_back(std::to_string(i));
            auto& shuffled = notifications.Shuffle(list);
            // The list is shuffled in place and returned by reference, not copied.
            EXPECT_EQ(&shuffled, &list);
            ASSERT_NE(list.back(), std::to_string(size - 1)) << size;
            seenLast.insert(list.back());
        }
        EXPECT_EQ(seenLast.size(), static_cast<size_t>(size - 1)) << size;
    }
    // A single element has nowhere else to go, so the rule about the last place does not apply and
    // the list comes back unchanged.
    std::vector<std::string> one{"only"};
    EXPECT_EQ(notifications.Shuffle(one), std::vector<std::string>{"only"});
}

TEST_F(MobileNotificationsTest, ToolboxReminderFiresWhenACountdownStartedNowWouldEnd) {
    h.clock.Set(today.AddHours(10).AddMinutes(15));
    h.Launch(MenuWithNotifications());
    std::set<std::string> chosen;
    // The text is picked at random on each call; 200 calls are enough for every expected message
    // to appear with the fixed seed.
    for (int i = 0; i < 200; ++i) {
        MobileNotifications::instance->SetChestNotifications(2, 3.0);
        const auto toolbox = h.notifications.OnChannel("channel-3");
        ASSERT_EQ(toolbox.size(), 1u);  // the earlier reminder of the slot is replaced
        // Three hours from 10:15 gives 13:15 on the same day.
        EXPECT_EQ(toolbox[0].notification.fireTime, today.AddHours(13).AddMinutes(15));
        EXPECT_EQ(h.store->GetInt(keys::NotificationId(3, 2)), toolbox[0].id);
        chosen.insert(toolbox[0].notification.text);
    }
    auto firstFive = ToolboxMessages();
    // The expected set leaves out the last message, so a reminder carrying it would fail the
    // comparison.
    firstFive.pop_back();
    EXPECT_EQ(chosen, std::set<std::string>(firstFive.begin(), firstFive.end()));
    EXPECT_EQ(h.notifications.channels().at("channel-3").description,
              "used for reminding players about opening toolboxes");
}

TEST_F(MobileNotificationsTest, FirstTimeSeriesWaitsADayAfterTheFirstQuitThenOnePerQuit) {
    h.store->SetString(keys::kPlayerName, "Ana");
    const auto messages = FirstTimeMessages("Ana");
    const DateTime firstQuit = today.AddHours(20);
    h.clock.Set(firstQuit);
    h.Launch(MenuWithNotifications());
    h.Quit();

    // Asks the scheduler afresh on each call, because the list grows with the quits below.
    auto firstTime = [&] { return h.notifications.OnChannel("channel-4"); };
    ASSERT_EQ(firstTime().size(), 1u);
    EXPECT_EQ(firstTime()[0].notification.text, messages[0]);
    EXPECT_EQ(firstTime()[0].notification.fireTime, today.AddHours(12));  // already passed
    EXPECT_EQ(h.store->GetInt(keys::kFirstTimeNotification), 1);
    EXPECT_EQ(h.store->GetString(keys::kSevenDayProcess),
              FormatTickCount(firstQuit.AddDays(1).ticks));
    EXPECT_EQ(h.notifications.channels().at("channel-4").name, "First time notification");

    // The first quit at 20:00 on 1 March stored 20:00 on 2 March as the gate. A quit at 19:59:59
    // sends nothing and leaves the count at 1.
    h.clock.Set(firstQuit.AddDays(1).AddSeconds(-1));  // one second before the gate
    h.Launch(MenuWithNotifications());
    h.Quit();
    EXPECT_EQ(firstTime().size(), 1u);

    h.clock.Set(firstQuit.AddDays(1));  // at the gate: every quit sends the next one
    // The clock stands still here, so it is the number of quits and not the passing of time that
    // moves the series on. Reminder k carries messages[k - 1] and is set for noon on the day of
    // the quit. The daily channel stays empty even at the launch for k = 7, since the count is
    // still 6 until that quit.
    for (int k = 2; k <= 7; ++k) {
        h.Launch(MenuWithNotifications());
        EXPECT_TRUE(h.notifications.OnChannel("channel-1").empty());
        h.Quit();
        ASSERT_EQ(firstTime().size(), static_cast<size_t>(k));
        EXPECT_EQ(firstTime().back().notification.text, messages[k - 1]);
        EXPECT_EQ(h.store->GetInt(keys::NotificationId(4, k)), firstTime().back().id);
        EXPECT_EQ(firstTime().back().notification.fireTime, today.AddDays(1).AddHours(12));
    }
    EXPECT_EQ(h.store->GetString(keys::kSevenDayProcess),
              FormatTickCount(firstQuit.AddDays(1).ticks));  // written once

    // With the count at 7 this start schedules the daily series, and the quit after it adds no
    // eighth first-time reminder.
    h.Launch(MenuWithNotifications());
    EXPECT_EQ(h.notifications.OnChannel("channel-1").size(), 19u);
    h.Quit();
    EXPECT_EQ(firstTime().size(), 7u);
    EXPECT_EQ(h.store->GetInt(keys::kFirstTimeNotification), 7);
}

}  // namespace
}  // namespace dw
