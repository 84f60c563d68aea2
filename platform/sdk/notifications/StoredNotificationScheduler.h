#pragma once
// The desktop notification scheduler: channels and notifications live in tables of their
// own in the settings database, so the schedule survives restarts like a phone's does.
// A notification is delivered by DeliverDue once its fire time has come while the game
// runs; cancelled and cleared notifications are deleted, so the tables only hold what is
// scheduled or still on display.

#include <optional>
#include <vector>

#include "platform/sdk/notifications/NotificationScheduler.h"
#include "platform/sdk/notifications/ScheduledNotification.h"
#include "platform/store/Database.h"

namespace dw {

class StoredNotificationScheduler : public NotificationScheduler {
  public:
    /// Creates the tables when missing. `db` is not owned and must outlive the scheduler
    /// (it is the store's connection: every write here is one statement, never a
    /// transaction left open across a settings save). A database that refuses the tables
    /// leaves the scheduler unavailable (logged once).
    explicit StoredNotificationScheduler(Database& db);

    bool available() const { return available_; }

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    int SendNotification(const Notification& notification, std::string_view channelId) override;
    NotificationStatus CheckScheduledNotificationStatus(int id) override;
    void CancelScheduledNotification(int id) override;
    void CancelAllDisplayedNotifications() override;

    /// Marks every scheduled notification whose fire time is at or before `now` delivered
    /// and returns them, earliest first. Cheap when nothing is due: the earliest fire time
    /// is kept in memory.
    std::vector<ScheduledNotification> DeliverDue(DateTime now);
    /// Every notification, by fire time then identifier.
    std::vector<ScheduledNotification> All();
    std::optional<NotificationChannel> Channel(std::string_view id);

  private:
    bool Fail(const char* what);
    void RefreshNextDue();

    Database* db_;
    bool available_ = false;
    bool failureLogged_ = false;
    std::optional<int64_t> nextDue_;
    std::vector<NotificationChannel> registered_;  // written this run, to skip rewrites
    Statement upsertChannel_, findChannel_, insert_, status_, cancel_, clearDelivered_, due_,
        markDue_, nextDueQuery_, all_;
};

}  // namespace dw
