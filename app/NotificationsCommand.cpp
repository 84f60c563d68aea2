#include "app/NotificationsCommand.h"

#include "app/UnreadableStore.h"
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
    const Store::Reading reading = Store::OpenForReading(dataDir);
    if (reading.state == Store::Reading::State::Absent) return 0;
    if (reading.state != Store::Reading::State::Ready)
        return ReportUnreadable("notifications", dataDir, reading, err);
    // A store the game never scheduled anything in has no schedule tables yet.
    Statement tables = reading.store->database().Prepare(
        "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'notifications'");
    if (!tables.Valid() || tables.Step() != Statement::StepResult::Row) {
        err << "notifications: the schedule cannot be read\n";
        return 1;
    }
    if (tables.ColumnInt(0) == 0) return 0;
    tables = {};
    StoredNotificationScheduler scheduler(reading.store->database());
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
