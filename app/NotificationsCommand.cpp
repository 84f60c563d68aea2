#include "app/NotificationsCommand.h"

#include "platform/sdk/notifications/StoredNotificationScheduler.h"
#include "platform/store/Store.h"
#include "state/DateText.h"

namespace dw {
namespace {

// Texts are the player's to read: only what would break the one-line-per-row form is
// escaped, as in the settings listing.
std::string OneLine(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

}  // namespace

int ListNotifications(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    auto store = Store::Open(dataDir);
    if (store->file().empty()) {
        err << "notifications: the settings store in " << dataDir.native() << " cannot be opened\n";
        return 1;
    }
    StoredNotificationScheduler scheduler(store->database());
    if (!scheduler.available()) {
        err << "notifications: the schedule cannot be read\n";
        return 1;
    }
    for (const ScheduledNotification& n : scheduler.All())
        out << OneLine(n.channelId) << '\t' << n.id << '\t'
            << FormatDateText(n.notification.fireTime) << '\t' << StatusName(n.status) << '\t'
            << OneLine(n.notification.title) << '\t' << OneLine(n.notification.text) << '\n';
    return 0;
}

}  // namespace dw
