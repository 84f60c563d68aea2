/*
 * Maps each notification status to a fixed lower-case word; a value outside the enumerators falls
 * past the switch and reads as "unknown" as well.
 */
#include "platform/sdk/notifications/NotificationTypes.h"

namespace dw {

std::string_view StatusName(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unavailable:
            return "unavailable";
        case NotificationStatus::Unknown:
            return "unknown";
        case NotificationStatus::Scheduled:
            return "scheduled";
        case NotificationStatus::Delivered:
            return "delivered";
    }
    return "unknown";
}

}  // namespace dw
