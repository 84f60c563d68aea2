/*
 * Fills a temporary store through the scheduler, closes it, and checks the exit code and
 * tab-separated text the listing gives for that folder and for an empty one.
 */
#include "app/NotificationsCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/sdk/notifications/StoredNotificationScheduler.h"
#include "platform/store/Store.h"
#include "support/TempDir.h"

namespace dw {
namespace {

TEST(NotificationsCommandTest, ListsByFireTimeWithStatusAndOneLineTexts) {
    test::TempDir dir;
    {
        // The inner scope closes the store before the listing opens the same folder.
        auto store = Store::Open(dir.path());
        StoredNotificationScheduler scheduler(store->database());
        NotificationChannel channel;
        channel.id = "channel-3";
        scheduler.RegisterNotificationChannel(channel);
        channel.id = "channel-2";
        scheduler.RegisterNotificationChannel(channel);
        const DateTime nine = DateTime::FromParts(2027, 3, 1, 9, 0, 0);
        // Sent first but due at 13:00, so it has id 1 and yet comes second in the output. Its tab
        // must be printed as a backslash and a t, or the line would gain a column.
        scheduler.SendNotification({"Dunewhirl", "Open\tit", "icon_0", "icon_1", nine.AddHours(4)},
                                   "channel-3");
        scheduler.SendNotification({"Dunewhirl", "Mini games!", "icon_0", "icon_1", nine},
                                   "channel-2");
        // A notification due exactly at the given time counts as delivered; the one four hours
        // later stays scheduled.
        scheduler.DeliverDue(nine);
    }
    std::ostringstream out, err;
    EXPECT_EQ(ListNotifications(dir.path(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(),
              "channel-2\t2\t03/01/2027 09:00:00\tdelivered\tDunewhirl\tMini games!\n"
              "channel-3\t1\t03/01/2027 13:00:00\tscheduled\tDunewhirl\tOpen\\tit\n");
}

TEST(NotificationsCommandTest, AFreshDataFolderListsNothing) {
    test::TempDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(ListNotifications(dir.path(), out, err), 0);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace dw
