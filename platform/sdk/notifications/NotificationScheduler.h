#pragma once
// The local notification scheduler of the phone, as the game sees it. The desktop build
// keeps the schedule in the settings database (StoredNotificationScheduler); tests use
// FakeNotificationScheduler. Main thread only.

#include <string_view>

#include "platform/sdk/notifications/NotificationTypes.h"

namespace dw {

class NotificationScheduler {
  public:
    virtual ~NotificationScheduler() = default;

    /// Adds the channel, or replaces the options of a channel with the same id.
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    /// Schedules `notification` on a registered channel and returns its identifier
    /// (positive). An unknown channel or a scheduler without storage gives -1.
    virtual int SendNotification(const Notification& notification, std::string_view channelId) = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(int id) = 0;
    /// Withdraws a notification that has not fired yet; other ids are left alone.
    virtual void CancelScheduledNotification(int id) = 0;
    /// Clears every delivered notification from the tray (their status becomes unknown).
    virtual void CancelAllDisplayedNotifications() = 0;
};

}  // namespace dw
