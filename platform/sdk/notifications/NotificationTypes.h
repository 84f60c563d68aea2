#pragma once
// The records a local notification scheduler works with: channels, notifications and
// the status it reports for a sent notification.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"

namespace dw {

/// How much a channel's notifications may interrupt: none 0, low 2, default 3, high 4.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;
    std::vector<int64_t> vibrationPattern;

    bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    /// Local date and time; a moment already passed is delivered at the next check.
    DateTime fireTime;

    bool operator==(const Notification&) const = default;
};

/// What the scheduler knows of a sent notification.
enum class NotificationStatus {
    Unavailable = -1,  // the scheduler cannot tell (no storage)
    Unknown = 0,       // never sent, cancelled, or cleared from the tray
    Scheduled = 1,
    Delivered = 2,
};

/// "unavailable", "unknown", "scheduled" or "delivered".
std::string_view StatusName(NotificationStatus status);

}  // namespace dw
