#include "platform/sdk/notifications/NotificationBanner.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/sdk/notifications/StoredNotificationScheduler.h"

namespace dw {

void NotificationBanner::OnInput(Engine& engine) {
    for (ScheduledNotification& n : scheduler_->DeliverDue(engine.clock().Now())) {
        Log::Info("Notification on " + n.channelId + ": " + n.notification.title + ": " +
                  n.notification.text);
        waiting_.push_back(std::move(n));
        if (waiting_.size() > kMaxWaiting) waiting_.pop_front();
    }
    const double now = engine.time().realtimeSinceStartup;
    if (showing_ && now - shownAt_ >= kShowSeconds) showing_.reset();
    if (!showing_ && !waiting_.empty()) {
        showing_ = std::move(waiting_.front());
        waiting_.pop_front();
        shownAt_ = now;
    }
}

void NotificationBanner::OnRender(Engine& engine) {
    (void)engine;
}

}  // namespace dw
