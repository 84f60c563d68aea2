/*
 * Checks the scheduler that keeps channels and notifications in the store's database, so that a
 * schedule outlives the object that wrote it. A channel has to be registered before
 * SendNotification accepts it. DeliverDue is given a moment and turns what has come due from
 * Scheduled to Delivered, and a cancelled entry becomes Unknown. The tests pass moments counted
 * from kNoon and read no clock, so the results do not depend on when they run.
 */
#include "platform/sdk/notifications/StoredNotificationScheduler.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "support/CapturingLogSink.h"
#include "support/TempDir.h"

namespace dw {
namespace {

const DateTime kNoon = DateTime::FromParts(2027, 3, 1, 12, 0, 0);

NotificationChannel Channel(std::string id) {
    NotificationChannel c;
    c.id = std::move(id);
    c.name = "Daily Channel";
    c.description = "used for sending daily notifications";
    return c;
}

Notification At(DateTime when, std::string text) {
    return {"Dunewhirl", std::move(text), "icon_0", "icon_1", when};
}

class StoredNotificationSchedulerTest : public ::testing::Test {
  protected:
    // Declared before the scheduler, which is built from its database and has to be destroyed
    // first.
    std::unique_ptr<Store> store = Store::InMemory();
    StoredNotificationScheduler scheduler{store->database()};
};

TEST_F(StoredNotificationSchedulerTest, ScheduleSurvivesRestartWithItsChannel) {
    test::TempDir dir;
    NotificationChannel channel = Channel("channel-1");
    // Fills in the further fields as well, so that the comparison after reopening covers them
    // along with the name and description.
    channel.importance = NotificationImportance::High;
    channel.enableVibration = true;
    channel.lockScreenVisibility = 1;
    channel.vibrationPattern = {100, 250, 100};
    int id = 0;
    {
        // The inner scope stands in for one run of the game: at its end the scheduler goes first,
        // then the store, before the same directory is opened again.
        auto fileStore = Store::Open(dir.path());
        StoredNotificationScheduler first(fileStore->database());
        ASSERT_TRUE(first.available());
        first.RegisterNotificationChannel(channel);
        id = first.SendNotification(At(kNoon, "Hey Ana!"), "channel-1");
        // The store keeps saving on the same connection while the schedule is written.
        fileStore->SetInt("channel-1_notification-1", id);
        EXPECT_TRUE(fileStore->Save());
    }
    auto reopened = Store::Open(dir.path());
    EXPECT_EQ(reopened->GetInt("channel-1_notification-1"), id);
    StoredNotificationScheduler second(reopened->database());
    EXPECT_EQ(second.Channel("channel-1"), channel);
    const auto all = second.All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], (ScheduledNotification{id, "channel-1", At(kNoon, "Hey Ana!"),
                                             NotificationStatus::Scheduled}));
    EXPECT_EQ(second.CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
}

TEST_F(StoredNotificationSchedulerTest, DeliversWhatIsDueEarliestFirstAndOnlyOnce) {
    scheduler.RegisterNotificationChannel(Channel("channel-2"));
    // Sent out of time order, with due times of 13:00, 09:00 and 12:00, so that being due cannot
    // be confused with being sent first.
    const int late = scheduler.SendNotification(At(kNoon.AddHours(1), "late"), "channel-2");
    const int passed = scheduler.SendNotification(At(kNoon.AddHours(-3), "passed"), "channel-2");
    const int exact = scheduler.SendNotification(At(kNoon, "exact"), "channel-2");

    EXPECT_TRUE(scheduler.DeliverDue(kNoon.AddSeconds(-1)).size() == 1);  // only "passed"
    // A notification is due at its exact moment, not only after it. The one delivered a second
    // earlier does not come back.
    const auto due = scheduler.DeliverDue(kNoon);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].id, exact);
    EXPECT_EQ(due[0].status, NotificationStatus::Delivered);
    // 12:59 is still a minute before the last one is due.
    EXPECT_TRUE(scheduler.DeliverDue(kNoon.AddMinutes(59)).empty());

    EXPECT_EQ(scheduler.CheckScheduledNotificationStatus(passed), NotificationStatus::Delivered);
    EXPECT_EQ(scheduler.CheckScheduledNotificationStatus(exact), NotificationStatus::Delivered);
    EXPECT_EQ(scheduler.CheckScheduledNotificationStatus(late), NotificationStatus::Scheduled);
    EXPECT_EQ(scheduler.DeliverDue(kNoon.AddHours(2)).at(0).notification.text, "late");
}

TEST_F(StoredNotificationSchedulerTest, CancellingTouchesOnlyItsKindAndNeverReusesIds) {
    scheduler.RegisterNotificationChannel(Channel("channel-3"));
    const int shown = scheduler.SendNotification(At(kNoon, "shown"), "channel-3");
    const int pending = scheduler.SendNotification(At(kNoon.AddDays(1), "pending"), "channel-3");
    // Delivers the first and leaves the second, which is due a day later, so there is one of each
    // kind to cancel.
    scheduler.DeliverDue(kNoon);

    scheduler.CancelScheduledNotification(shown);  // already delivered: stays on display
    EXPECT_EQ(scheduler.CheckScheduledNotificationStatus(shown), NotificationStatus::Delivered);
    // Clears delivered entries only; the pending one has to keep its place in the schedule.
    scheduler.CancelAllDisplayedNotifications();
    EXPECT_EQ(scheduler.CheckScheduledNotificationStatus(shown), NotificationStatus::Unknown);
    EXPECT_EQ(scheduler.CheckScheduledNotificationStatus(pending), NotificationStatus::Scheduled);
    scheduler.CancelScheduledNotification(pending);
    EXPECT_EQ(scheduler.CheckScheduledNotificationStatus(pending), NotificationStatus::Unknown);
    EXPECT_TRUE(scheduler.All().empty());
    // Two days on is past the time of the pending entry, so it would turn up here if cancelling
    // had left it in place.
    EXPECT_TRUE(scheduler.DeliverDue(kNoon.AddDays(2)).empty());

    // The schedule is empty by now, so an id taken from the highest remaining entry would start
    // over. Ids must keep rising, or an old id could come to mean a new notification.
    const int next = scheduler.SendNotification(At(kNoon, "again"), "channel-3");
    EXPECT_GT(next, pending);
}

TEST_F(StoredNotificationSchedulerTest, RefusesUnknownChannelsAndAnswersUnknownIds) {
    CapturingLogSink log;
    // The result -1 marks a notification that was not accepted.
    EXPECT_EQ(scheduler.SendNotification(At(kNoon, "lost"), "channel-9"), -1);
    EXPECT_TRUE(log.HasError("Notifications: no channel channel-9"));
    EXPECT_EQ(scheduler.CheckScheduledNotificationStatus(0), NotificationStatus::Unknown);
    // The failure result can be passed back as an id and is simply not known.
    EXPECT_EQ(scheduler.CheckScheduledNotificationStatus(-1), NotificationStatus::Unknown);
}

TEST(StoredNotificationSchedulerUnavailableTest, ATableItCannotUseMakesItUnavailable) {
    auto store = Store::InMemory();
    // Takes the table name with other columns before the scheduler is built, so its own statements
    // cannot work on it.
    ASSERT_TRUE(store->database().Exec("CREATE TABLE notifications(x INTEGER)"));
    // Has to exist before the scheduler, whose constructor already logs the failure.
    CapturingLogSink log;
    StoredNotificationScheduler scheduler(store->database());
    EXPECT_FALSE(scheduler.available());
    EXPECT_TRUE(log.HasFragment("Notifications: cannot "));
    // The calls stay usable without a table: sending gives -1, delivery gives nothing, and the
    // status is Unavailable instead of Unknown, so a caller can tell the two apart.
    scheduler.RegisterNotificationChannel(Channel("channel-1"));
    EXPECT_EQ(scheduler.SendNotification(At(kNoon, "x"), "channel-1"), -1);
    EXPECT_EQ(scheduler.CheckScheduledNotificationStatus(1), NotificationStatus::Unavailable);
    EXPECT_TRUE(scheduler.DeliverDue(kNoon).empty());
}

}  // namespace
}  // namespace dw
