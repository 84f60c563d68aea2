/*
 * Keeps channels and notifications in memory and logs each scheduler request as a line of text,
 * including those it refuses. A notification enters as Scheduled, becomes Delivered through
 * DeliverDue, and leaves the list when cancelled in the matching state. A channel must be
 * registered before anything can be sent on it.
 */
#include "platform/sdk/notifications/FakeNotificationScheduler.h"

namespace dw {

void FakeNotificationScheduler::RegisterNotificationChannel(const NotificationChannel& channel) {
    calls_.push_back("register " + channel.id);
    // Registering the same id again replaces the channel.
    channels_[channel.id] = channel;
}

int FakeNotificationScheduler::SendNotification(const Notification& notification,
                                                std::string_view channelId) {
    calls_.push_back("send " + std::string(channelId));
    // A refused send returns -1 and uses up no identifier: if the first send is refused, the next
    // accepted one still gets 1.
    if (!available_ || !channels_.contains(channelId)) return -1;
    ++sendCount_;
    const int id = nextId_++;
    notifications_.push_back(
        {id, std::string(channelId), notification, NotificationStatus::Scheduled});
    return id;
}

NotificationStatus FakeNotificationScheduler::CheckScheduledNotificationStatus(int id) {
    calls_.push_back("status " + std::to_string(id));
    if (!available_) return NotificationStatus::Unavailable;
    // A forced status wins over the stored one, even for an id that was never sent, but not over
    // an unavailable scheduler.
    if (auto f = forced_.find(id); f != forced_.end()) return f->second;
    for (const auto& n : notifications_)
        if (n.id == id) return n.status;
    return NotificationStatus::Unknown;
}

void FakeNotificationScheduler::CancelScheduledNotification(int id) {
    calls_.push_back("cancel " + std::to_string(id));
    std::erase_if(notifications_, [id](const ScheduledNotification& n) {
        // A delivered notification stays; CancelAllDisplayedNotifications removes those.
        return n.id == id && n.status == NotificationStatus::Scheduled;
    });
}

void FakeNotificationScheduler::CancelAllDisplayedNotifications() {
    calls_.push_back("cancel displayed");
    ++cancelDisplayedCount_;
    std::erase_if(notifications_, [](const ScheduledNotification& n) {
        return n.status == NotificationStatus::Delivered;
    });
}

std::vector<ScheduledNotification> FakeNotificationScheduler::DeliverDue(DateTime now) {
    std::vector<ScheduledNotification> out;
    for (auto& n : notifications_)
        if (n.status == NotificationStatus::Scheduled && n.notification.fireTime <= now) {
            // Set before the copy, so the returned items read Delivered, and a second call with
            // the same time returns none of them. A fireTime equal to now counts as due.
            n.status = NotificationStatus::Delivered;
            out.push_back(n);
        }
    return out;
}

std::vector<ScheduledNotification> FakeNotificationScheduler::OnChannel(
    std::string_view channelId) const {
    std::vector<ScheduledNotification> out;
    // Includes both scheduled and delivered notifications, as copies.
    for (const auto& n : notifications_)
        if (n.channelId == channelId) out.push_back(n);
    return out;
}

}  // namespace dw
