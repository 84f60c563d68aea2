#include "platform/store/SettingsSchema.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <set>

namespace dw {
namespace {

// "DWST" marks a settings file of this game in the SQLite header.
constexpr int64_t kApplicationId = 0x44575354;
constexpr int64_t kSchemaVersion = 1;

SchemaCheck Failure(Database& db, std::string* reason) {
    *reason = db.LastError();
    return IsDamage(db.LastErrorCode()) ? SchemaCheck::Unusable : SchemaCheck::Unavailable;
}

SchemaCheck CreateSchema(Database& db, std::string* reason) {
    Transaction tx(db);
    // The key column is the primary key of a table without row ids: one b-tree, keyed
    // lookups. STRICT keeps SQLite from converting the stored values. The kind is checked
    // when loading rather than by a CHECK constraint, which would make every write keep a
    // statement journal and cost several times more.
    if (!tx.Active() ||
        !db.Exec("PRAGMA application_id = 1146573652;"
                 "PRAGMA user_version = 1;"
                 "CREATE TABLE settings("
                 "  key TEXT PRIMARY KEY NOT NULL,"
                 "  kind TEXT NOT NULL,"
                 "  value ANY NOT NULL"
                 ") STRICT, WITHOUT ROWID;") ||
        !tx.Commit())
        return Failure(db, reason);
    return SchemaCheck::Ready;
}

}  // namespace

bool IsDamage(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SchemaCheck InspectSettingsSchema(Database& db, std::string* reason) {
    static_assert(kApplicationId == 1146573652, "the PRAGMA text below spells this id");

    Statement check = db.Prepare("PRAGMA quick_check");
    if (!check.Valid()) return Failure(db, reason);
    const Statement::StepResult first = check.Step();
    if (first == Statement::StepResult::Error) return Failure(db, reason);
    if (first != Statement::StepResult::Row || check.ColumnText(0) != "ok") {
        *reason =
            first == Statement::StepResult::Row ? "damaged: " + check.ColumnText(0) : "damaged";
        return SchemaCheck::Unusable;
    }
    check = {};

    Statement header = db.Prepare(
        "SELECT (SELECT application_id FROM pragma_application_id),"
        "       (SELECT user_version FROM pragma_user_version),"
        "       (SELECT count(*) FROM sqlite_schema)");
    if (!header.Valid() || header.Step() != Statement::StepResult::Row) return Failure(db, reason);
    const int64_t appId = header.ColumnInt64(0);
    const int64_t version = header.ColumnInt64(1);
    const int64_t objects = header.ColumnInt64(2);
    header = {};

    if (appId == 0 && objects == 0) {
        return SchemaCheck::Empty;
    } else if (appId != kApplicationId) {
        *reason = fmt::format("another program's database (application id {})", appId);
        return SchemaCheck::Unusable;
    } else if (version != kSchemaVersion) {
        *reason = fmt::format("unknown settings layout version {}", version);
        return SchemaCheck::Unusable;
    } else {
        Statement columns = db.Prepare("SELECT name FROM pragma_table_info('settings')");
        if (!columns.Valid()) return Failure(db, reason);
        std::set<std::string> names;
        Statement::StepResult step;
        while ((step = columns.Step()) == Statement::StepResult::Row)
            names.insert(columns.ColumnText(0));
        if (step == Statement::StepResult::Error) return Failure(db, reason);
        if (names != std::set<std::string>{"key", "kind", "value"}) {
            *reason = "the settings table is missing or has other columns";
            return SchemaCheck::Unusable;
        }
    }
    return SchemaCheck::Ready;
}

SchemaCheck ReadySettingsSchema(Database& db, std::string* reason) {
    SchemaCheck check = InspectSettingsSchema(db, reason);
    if (check == SchemaCheck::Empty) check = CreateSchema(db, reason);
    if (check != SchemaCheck::Ready) return check;

    if (db.file().empty()) return SchemaCheck::Ready;
    // WAL with synchronous=NORMAL: a commit costs no fsync, and a killed process still
    // keeps every committed save (only an OS crash can drop the newest ones).
    Statement wal = db.Prepare("PRAGMA journal_mode = WAL");
    if (!wal.Valid() || wal.Step() != Statement::StepResult::Row) return Failure(db, reason);
    if (wal.ColumnText(0) != "wal") {
        *reason = "cannot switch to WAL mode (journal mode " + wal.ColumnText(0) + ")";
        return SchemaCheck::Unavailable;
    }
    wal = {};
    if (!db.Exec("PRAGMA synchronous = NORMAL")) return Failure(db, reason);
    return SchemaCheck::Ready;
}

}  // namespace dw
