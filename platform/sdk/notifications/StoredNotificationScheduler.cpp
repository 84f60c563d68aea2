/*
 * Keeps channels and notifications in two SQLite tables and hands back the notifications whose
 * time has come. The constructor creates the tables and prepares the statements the other methods
 * reuse; available_ turns true only when all of that worked, and the public operations return
 * early without it. A notification's row starts with delivered = 0, DeliverDue sets it to 1, and
 * the two cancel methods delete rows from before or after that step. nextDue_ mirrors the earliest
 * undelivered fire time, so a check with nothing due stays out of the database. Statements are
 * reset after each use so they can be bound and run again.
 */
#include "platform/sdk/notifications/StoredNotificationScheduler.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"

namespace dw {
namespace {

// The pattern is stored as one text column: {0, 250, 100} becomes "0,250,100", and an empty
// pattern becomes empty text, which SplitPattern turns back into an empty vector.
std::string JoinPattern(const std::vector<int64_t>& pattern) {
    std::string out;
    for (int64_t v : pattern) {
        if (!out.empty()) out += ',';
        out += std::to_string(v);
    }
    return out;
}

// Reverses JoinPattern. A part that does not start with a number, or is out of range for 64 bits,
// is left out and the rest still read.
std::vector<int64_t> SplitPattern(std::string_view text) {
    std::vector<int64_t> out;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        int64_t v = 0;
        if (std::from_chars(part.data(), part.data() + part.size(), v).ec == std::errc())
            out.push_back(v);
        // Has to stop before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and
        // the loop would never end.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

// Columns: id, channel, title, text, small_icon, large_icon, fire_ticks, delivered.
ScheduledNotification ReadRow(Statement& s) {
    // The indexes follow the column list that due_ and all_ both select; a change to either
    // query's order has to be made here too.
    ScheduledNotification row;
    row.id = s.ColumnInt(0);
    row.channelId = s.ColumnText(1);
    row.notification.title = s.ColumnText(2);
    row.notification.text = s.ColumnText(3);
    row.notification.smallIcon = s.ColumnText(4);
    row.notification.largeIcon = s.ColumnText(5);
    row.notification.fireTime = DateTime{s.ColumnInt64(6)};
    row.status = s.ColumnInt(7) ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
    return row;
}

std::vector<ScheduledNotification> ReadRows(Statement& s) {
    std::vector<ScheduledNotification> rows;
    while (s.Step() == Statement::StepResult::Row) rows.push_back(ReadRow(s));
    // Ends the read, so the statement does not keep a read transaction open and can be bound
    // again.
    s.Reset();
    return rows;
}

}  // namespace

StoredNotificationScheduler::StoredNotificationScheduler(Database& db) : db_(&db) {
    // STRICT keeps the stored types exact; AUTOINCREMENT never hands out an identifier
    // twice, even after its row was deleted, so an old stored id cannot name a new one.
    if (!db.Exec("CREATE TABLE IF NOT EXISTS notification_channels("
                 "  id TEXT PRIMARY KEY NOT NULL,"
                 "  name TEXT NOT NULL,"
                 "  description TEXT NOT NULL,"
                 "  importance INTEGER NOT NULL,"
                 "  bypass_dnd INTEGER NOT NULL,"
                 "  show_badge INTEGER NOT NULL,"
                 "  lights INTEGER NOT NULL,"
                 "  vibration INTEGER NOT NULL,"
                 "  lock_screen_visibility INTEGER NOT NULL,"
                 "  vibration_pattern TEXT NOT NULL"
                 ") STRICT;"
                 "CREATE TABLE IF NOT EXISTS notifications("
                 "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
                 "  channel TEXT NOT NULL,"
                 "  title TEXT NOT NULL,"
                 "  text TEXT NOT NULL,"
                 "  small_icon TEXT NOT NULL,"
                 "  large_icon TEXT NOT NULL,"
                 "  fire_ticks INTEGER NOT NULL,"
                 "  delivered INTEGER NOT NULL DEFAULT 0"
                 ") STRICT;"
                 "CREATE INDEX IF NOT EXISTS notifications_due"
                 "  ON notifications(delivered, fire_ticks);")) {
        Fail("cannot create the notification tables");
        return;
    }
    // The primary key on id makes this replace the whole row of a channel already stored.
    upsertChannel_ = db.Prepare(
        "INSERT OR REPLACE INTO notification_channels(id, name, description, importance,"
        " bypass_dnd, show_badge, lights, vibration, lock_screen_visibility, vibration_pattern)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    findChannel_ = db.Prepare(
        "SELECT id, name, description, importance, bypass_dnd, show_badge, lights, vibration,"
        " lock_screen_visibility, vibration_pattern FROM notification_channels WHERE id = ?1");
    insert_ = db.Prepare(
        "INSERT INTO notifications(channel, title, text, small_icon, large_icon, fire_ticks)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6) RETURNING id");
    status_ = db.Prepare("SELECT delivered FROM notifications WHERE id = ?1");
    // The delivered = 0 condition keeps a notification already on display from being withdrawn by
    // its id.
    cancel_ = db.Prepare("DELETE FROM notifications WHERE id = ?1 AND delivered = 0");
    clearDelivered_ = db.Prepare("DELETE FROM notifications WHERE delivered = 1");
    // Shares its condition with markDue_, so with the same bound time the rows read are the rows
    // marked. Equal fire times come out in the order of their identifiers.
    due_ = db.Prepare(
        "SELECT id, channel, title, text, small_icon, large_icon, fire_ticks, delivered"
        " FROM notifications WHERE delivered = 0 AND fire_ticks <= ?1 ORDER BY fire_ticks, id");
    markDue_ = db.Prepare(
        "UPDATE notifications SET delivered = 1 WHERE delivered = 0 AND fire_ticks <= ?1");
    nextDueQuery_ = db.Prepare("SELECT min(fire_ticks) FROM notifications WHERE delivered = 0");
    all_ = db.Prepare(
        "SELECT id, channel, title, text, small_icon, large_icon, fire_ticks, delivered"
        " FROM notifications ORDER BY fire_ticks, id");
    for (const Statement* s : {&upsertChannel_, &findChannel_, &insert_, &status_, &cancel_,
                               &clearDelivered_, &due_, &markDue_, &nextDueQuery_, &all_})
        if (!s->Valid()) {
            Fail("cannot prepare the notification statements");
            return;
        }
    available_ = true;
    // Picks up notifications still waiting from an earlier run; without it nextDue_ would stay
    // empty and DeliverDue would skip them until something new was sent.
    RefreshNextDue();
}

// Logs only the first failure of this scheduler, whatever its kind, so a broken database does not
// fill the log. Later failures show only in the return values.
bool StoredNotificationScheduler::Fail(const char* what) {
    if (!failureLogged_) {
        failureLogged_ = true;
        Log::Error(std::string("Notifications: ") + what + ": " + db_->LastError());
    }
    return false;
}

void StoredNotificationScheduler::RegisterNotificationChannel(const NotificationChannel& channel) {
    if (!available_) return;
    // Compares every field, so a channel whose options changed under the same id still reaches the
    // database.
    if (std::find(registered_.begin(), registered_.end(), channel) != registered_.end()) return;
    upsertChannel_.Bind(1, channel.id)
        .Bind(2, channel.name)
        .Bind(3, channel.description)
        .Bind(4, static_cast<int>(channel.importance))
        .Bind(5, channel.canBypassDnd ? 1 : 0)
        .Bind(6, channel.canShowBadge ? 1 : 0)
        .Bind(7, channel.enableLights ? 1 : 0)
        .Bind(8, channel.enableVibration ? 1 : 0)
        .Bind(9, channel.lockScreenVisibility)
        .Bind(10, JoinPattern(channel.vibrationPattern));
    const bool ok = upsertChannel_.Run();
    upsertChannel_.Reset();
    if (!ok) {
        Fail("cannot register a channel");
        return;
    }
    // Drops the older entry for this id. Otherwise registering options A, then B, then A again
    // would match the stale A and leave B stored. This runs only after a successful write, so a
    // failed one is tried again next time.
    std::erase_if(registered_, [&](const NotificationChannel& c) { return c.id == channel.id; });
    registered_.push_back(channel);
}

std::optional<NotificationChannel> StoredNotificationScheduler::Channel(std::string_view id) {
    if (!available_) return std::nullopt;
    findChannel_.Bind(1, id);
    std::optional<NotificationChannel> out;
    if (findChannel_.Step() == Statement::StepResult::Row) {
        NotificationChannel c;
        c.id = findChannel_.ColumnText(0);
        c.name = findChannel_.ColumnText(1);
        c.description = findChannel_.ColumnText(2);
        c.importance = static_cast<NotificationImportance>(findChannel_.ColumnInt(3));
        c.canBypassDnd = findChannel_.ColumnInt(4) != 0;
        c.canShowBadge = findChannel_.ColumnInt(5) != 0;
        c.enableLights = findChannel_.ColumnInt(6) != 0;
        c.enableVibration = findChannel_.ColumnInt(7) != 0;
        c.lockScreenVisibility = findChannel_.ColumnInt(8);
        c.vibrationPattern = SplitPattern(findChannel_.ColumnText(9));
        out = std::move(c);
    }
    findChannel_.Reset();
    return out;
}

int StoredNotificationScheduler::SendNotification(const Notification& notification,
                                                  std::string_view channelId) {
    if (!available_) return -1;
    // Looks in the table rather than in registered_, so a channel stored by an earlier run is
    // accepted too.
    if (!Channel(channelId)) {
        Log::Error("Notifications: no channel " + std::string(channelId));
        return -1;
    }
    insert_.Bind(1, channelId)
        .Bind(2, notification.title)
        .Bind(3, notification.text)
        .Bind(4, notification.smallIcon)
        .Bind(5, notification.largeIcon)
        .Bind(6, notification.fireTime.ticks);
    int id = -1;
    if (insert_.Step() == Statement::StepResult::Row) id = insert_.ColumnInt(0);
    // The first step returns the new id; the second runs the statement to its end, where the write
    // is committed, so a failure there is also noticed.
    const bool ok = id > 0 && insert_.Step() == Statement::StepResult::Done;
    insert_.Reset();
    if (!ok) return Fail("cannot schedule a notification"), -1;
    // Only an earlier time moves the mark: with 500 kept, a notification at 300 lowers it to 300,
    // while one at 700 changes nothing.
    if (!nextDue_ || notification.fireTime.ticks < *nextDue_)
        nextDue_ = notification.fireTime.ticks;
    return id;
}

NotificationStatus StoredNotificationScheduler::CheckScheduledNotificationStatus(int id) {
    if (!available_) return NotificationStatus::Unavailable;
    status_.Bind(1, id);
    NotificationStatus status = NotificationStatus::Unknown;
    if (status_.Step() == Statement::StepResult::Row)
        status =
            status_.ColumnInt(0) ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
    status_.Reset();
    return status;
}

// nextDue_ is left as it is. If it belonged to the cancelled row, the next DeliverDue past that
// time finds no rows and refreshes it.
void StoredNotificationScheduler::CancelScheduledNotification(int id) {
    if (!available_) return;
    cancel_.Bind(1, id);
    if (!cancel_.Run()) Fail("cannot cancel a notification");
    cancel_.Reset();
}

void StoredNotificationScheduler::CancelAllDisplayedNotifications() {
    if (!available_) return;
    if (!clearDelivered_.Run()) Fail("cannot clear delivered notifications");
    clearDelivered_.Reset();
}

// With rows at 100, 200 and 300 and now at 250, the first two are returned and nextDue_ becomes
// 300.
std::vector<ScheduledNotification> StoredNotificationScheduler::DeliverDue(DateTime now) {
    if (!available_ || !nextDue_ || now.ticks < *nextDue_) return {};
    due_.Bind(1, now.ticks);
    // Read before marking, because afterwards the delivered = 0 condition would no longer find
    // these rows.
    std::vector<ScheduledNotification> rows = ReadRows(due_);
    markDue_.Bind(1, now.ticks);
    if (!markDue_.Run()) {
        markDue_.Reset();
        Fail("cannot mark notifications delivered");
        // Returns nothing although the rows were read: they are still scheduled and nextDue_ is
        // unchanged, so a later call delivers them instead of showing them twice.
        return {};
    }
    markDue_.Reset();
    // The rows were read before the update and still say Scheduled.
    for (auto& row : rows) row.status = NotificationStatus::Delivered;
    RefreshNextDue();
    return rows;
}

std::vector<ScheduledNotification> StoredNotificationScheduler::All() {
    if (!available_) return {};
    return ReadRows(all_);
}

void StoredNotificationScheduler::RefreshNextDue() {
    nextDue_.reset();
    // min() over no rows still yields one row, holding null. Without the type check it would be
    // read as a fire time, and nextDue_ would not be empty.
    if (nextDueQuery_.Step() == Statement::StepResult::Row &&
        nextDueQuery_.Type(0) != Statement::ColumnType::Null)
        nextDue_ = nextDueQuery_.ColumnInt64(0);
    nextDueQuery_.Reset();
}

}  // namespace dw
