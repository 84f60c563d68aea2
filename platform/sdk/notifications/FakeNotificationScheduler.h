#pragma once
// A deterministic scheduler for tests: everything in memory, identifiers 1, 2, 3... in
// order of sending, deliveries only when the test calls DeliverDue. It records every
// call so tests can check what the game asked for.

#include <map>
#include <string>
#include <vector>

#include "platform/sdk/notifications/NotificationScheduler.h"
#include "platform/sdk/notifications/ScheduledNotification.h"

namespace dw {

class FakeNotificationScheduler : public NotificationScheduler {
  public:
    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    int SendNotification(const Notification& notification, std::string_view channelId) override;
    NotificationStatus CheckScheduledNotificationStatus(int id) override;
    void CancelScheduledNotification(int id) override;
    void CancelAllDisplayedNotifications() override;

    /// Scheduled notifications due at `now` become delivered; returns them.
    std::vector<ScheduledNotification> DeliverDue(DateTime now);
    /// An unavailable scheduler answers every status with Unavailable and sends nothing.
    void SetAvailable(bool available) { available_ = available; }
    /// From now on the status of `id` reads as `status`, whatever happens to it.
    void ForceStatus(int id, NotificationStatus status) { forced_[id] = status; }

    /// Every notification still known (scheduled or delivered), in sending order.
    const std::vector<ScheduledNotification>& notifications() const { return notifications_; }
    /// Only those of one channel.
    std::vector<ScheduledNotification> OnChannel(std::string_view channelId) const;
    const std::map<std::string, NotificationChannel, std::less<>>& channels() const {
        return channels_;
    }
    int sendCount() const { return sendCount_; }
    int cancelDisplayedCount() const { return cancelDisplayedCount_; }
    std::vector<std::string> calls() const { return calls_; }

  private:
    bool available_ = true;
    int nextId_ = 1;
    int sendCount_ = 0;
    int cancelDisplayedCount_ = 0;
    std::vector<ScheduledNotification> notifications_;
    std::map<std::string, NotificationChannel, std::less<>> channels_;
    std::vector<std::string> calls_;
    std::map<int, NotificationStatus> forced_;
};

}  // namespace dw
