#pragma once
// One row of a scheduler's schedule, as listings and the in-game banner see it.

#include <string>

#include "platform/sdk/notifications/NotificationTypes.h"

namespace dw {

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
    NotificationStatus status = NotificationStatus::Scheduled;

    bool operator==(const ScheduledNotification&) const = default;
};

}  // namespace dw
