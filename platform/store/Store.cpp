/*
 * Keeps the settings in a map in memory and uses SQLite only to fill that map and to persist
 * changes. Opening checks the schema, then Load copies the rows into values_. Reads go through
 * Find and never reach the database, while setters go through Slot, which marks an entry pending
 * and queues its map iterator. Save writes the queue in one transaction and empties it only after
 * a successful commit, so a failed save loses nothing and the next one retries. SaveBeforeQuit
 * wraps Save with a bounded wait for a lock, and the destructor calls it for changes still queued.
 */
#include "platform/store/Store.h"

#include <fmt/format.h>

#include <fmt/ranges.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <limits>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/store/MoveAside.h"
#include "platform/store/SettingsSchema.h"

namespace dw {

// Save writes these names into the kind column and Load reads them back through ParseKind, so
// renaming one would make the rows already stored under the old name unreadable.
const char* KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::Text:
            return "text";
    }
    return "?";
}

// The match is exact, case included: "Int" gives nothing, and Load then skips the row.
std::optional<ValueKind> ParseKind(std::string_view name) {
    if (name == "int") return ValueKind::Int;
    if (name == "float") return ValueKind::Float;
    if (name == "text") return ValueKind::Text;
    return std::nullopt;
}

namespace {

// Opens the file as a store; `unusable` tells whether a failure means the file should be
// moved aside (as opposed to being out of reach for now).
std::unique_ptr<Database> OpenFile(const std::filesystem::path& file, std::string* reason,
                                   bool* unusable) {
    *unusable = false;
    auto db = Database::Open(file, reason);
    if (!db) return nullptr;
    // Closing a database that failed the check must not fold its log into it, so the checkpoint on
    // close is enabled only after the schema check says Ready.
    db->SetCheckpointOnClose(false);
    const SchemaCheck check = ReadySettingsSchema(*db, reason);
    if (check == SchemaCheck::Ready) {
        db->SetCheckpointOnClose(true);
        return db;
    }
    *unusable = check == SchemaCheck::Unusable;
    return nullptr;
}

}  // namespace

std::unique_ptr<Store> Store::Open(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kFileName;
    std::string reason;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Without the folder no file can be opened, so both rounds are skipped and the store ends up
    // in memory.
    if (ec) {
        reason = fmt::format("cannot create {}: {}", dataDir.native(), ec.message());
    } else {
        // Two rounds at most: the file as found, then a fresh file after moving it aside.
        for (int round = 0; round < 2; ++round) {
            bool unusable = false;
            std::unique_ptr<Store> store;
            if (auto db = OpenFile(file, &reason, &unusable)) {
                store.reset(new Store(std::move(db)));
                if (store->Prepare() && store->Load()) {
                    // Opening may wait for a lock; saves made during play never do.
                    store->db_->SetBusyTimeout(0);
                    // Started only for a store that loaded completely. Stores from InMemory and
                    // OpenForReading have no checkpointer, which is why Checkpoint tests the
                    // pointer.
                    store->checkpointer_ = Checkpointer::Start(*store->db_);
                    return store;
                }
                // The message and the code belong to the connection, so both are read before
                // reset() closes it. It has to be closed before the file is moved aside below.
                reason = store->db_->LastError();
                unusable = IsDamage(store->db_->LastErrorCode());
                store.reset();
            }
            // Moving aside is for an unusable file in the first round only. A locked file leaves
            // the loop at once and stays where it is; a damaged one is moved, and if the fresh
            // file fails too, the second round ends here and the store falls back to memory.
            if (!unusable || round == 1 || !DatabaseFilesExist(file)) break;
            std::string moveError;
            const auto moved = MoveAside(file, Clock::SystemNow(), &moveError);
            if (!moved) {
                reason += "; " + moveError;
                break;
            }
            Log::Error(
                fmt::format("Settings store {} is not usable ({}); moved it to {} and "
                            "started with empty settings",
                            file.native(), reason, moved->native()));
        }
    }
    Log::Error(
        fmt::format("Settings store {} cannot be opened ({}); settings will not be kept "
                    "after this run",
                    file.native(), reason));
    return InMemory();
}

// Load is skipped because a new private database has no rows to read.
std::unique_ptr<Store> Store::InMemory() {
    auto db = Database::OpenInMemory();
    std::string reason;
    ReadySettingsSchema(*db, &reason);
    std::unique_ptr<Store> store(new Store(std::move(db)));
    store->Prepare();
    return store;
}

Store::Reading Store::OpenForReading(const std::filesystem::path& dataDir) {
    // The state starts as Absent, so the returns below that set no state report that nothing is
    // stored yet.
    Reading reading;
    const std::filesystem::path file = dataDir / kFileName;
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) {
        // A folder that is not there holds nothing; a path through a plain file is an error.
        if (errno == ENOENT) return reading;
        reading.state = Reading::State::Unavailable;
        reading.reason = std::strerror(errno);
        return reading;
    }
    // A store some connection has open (or had, when killed) has both a -wal and a -shm
    // file, and reading it goes through them. Without the pair everything is in the file
    // itself (an orphaned -wal without its -shm is left unread), and reading it as
    // unchanging keeps SQLite from creating the companions beside it.
    const bool inUse = stat((file.native() + "-wal").c_str(), &info) == 0 &&
                       stat((file.native() + "-shm").c_str(), &info) == 0;
    auto db = Database::Open(file, &reading.reason,
                             inUse ? Database::Access::ReadOnly : Database::Access::ReadUnchanging);
    if (!db) {
        reading.state = Reading::State::Unavailable;
        return reading;
    }
    // Closing a connection can otherwise checkpoint the log, which would write to a file that is
    // only being listed.
    db->SetCheckpointOnClose(false);
    switch (InspectSettingsSchema(*db, &reading.reason)) {
        case SchemaCheck::Empty:
            return reading;
        case SchemaCheck::Unusable:
            reading.state = Reading::State::Damaged;
            return reading;
        case SchemaCheck::Unavailable:
            reading.state = Reading::State::Unavailable;
            return reading;
        case SchemaCheck::Ready:
            break;
    }
    // Prepare is not called, so upsert_ stays unprepared; readOnly_ makes Save return before it
    // would use that statement.
    std::unique_ptr<Store> store(new Store(std::move(db)));
    store->readOnly_ = true;
    if (!store->Load()) {
        reading.reason = store->db_->LastError();
        reading.state = IsDamage(store->db_->LastErrorCode()) ? Reading::State::Damaged
                                                               : Reading::State::Unavailable;
        return reading;
    }
    reading.state = Reading::State::Ready;
    reading.store = std::move(store);
    return reading;
}

Store::Store(std::unique_ptr<Database> db) : db_(std::move(db)) {}

Store::~Store() {
    // Runs while db_ is still open. The members are then destroyed in reverse order of
    // declaration, so upsert_ and checkpointer_ go before the connection they use.
    if (HasPendingChanges() && !readOnly_) SaveBeforeQuit();
}

uint64_t Store::Checkpoint() {
    return checkpointer_ ? checkpointer_->RunNow() : 0;
}

bool Store::Prepare() {
    // SQLite compiles a statement against the existing tables, so this must come after
    // ReadySettingsSchema has set up the settings table. The one statement is kept and rebound for
    // every row Save writes.
    upsert_ = db_->Prepare("INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)");
    return upsert_.Valid();
}

// Fills values_ from the table, skipping single rows that do not make sense. False means the query
// could not start or stopped early; values_ may then be half filled, and both callers discard the
// store.
bool Store::Load() {
    Statement rows = db_->Prepare("SELECT key, kind, value FROM settings");
    if (!rows.Valid()) return false;
    Statement::StepResult step;
    while ((step = rows.Step()) == Statement::StepResult::Row) {
        std::string key = rows.ColumnText(0);
        const std::optional<ValueKind> kind = ParseKind(rows.ColumnText(1));
        // Read before ColumnInt64, because SQLite no longer defines a column's type once its value
        // has been converted.
        const Statement::ColumnType type = rows.Type(2);
        const int64_t number = rows.ColumnInt64(2);
        Value value;
        bool readable = kind.has_value();
        if (readable) {
            value.kind = *kind;
            switch (*kind) {
                case ValueKind::Int:
                    // SQLite integers have 64 bits. A stored 2147483648 is rejected here instead
                    // of wrapping to a negative int in the cast below.
                    readable = type == Statement::ColumnType::Integer &&
                               number >= std::numeric_limits<int32_t>::min() &&
                               number <= std::numeric_limits<int32_t>::max();
                    value.intValue = static_cast<int32_t>(number);
                    break;
                case ValueKind::Float:
                    // The number is the float's 32-bit pattern, so it must lie in 0 to 4294967295.
                    // For example, 1065353216 is 0x3F800000, which reads back as 1.0.
                    readable = type == Statement::ColumnType::Integer && number >= 0 &&
                               number <= std::numeric_limits<uint32_t>::max();
                    value.floatValue = std::bit_cast<float>(static_cast<uint32_t>(number));
                    break;
                case ValueKind::Text:
                    readable = type == Statement::ColumnType::Text;
                    value.textValue = rows.ColumnText(2);
                    break;
            }
        }
        if (!readable) {
            // Only something outside the game writes such a row; keep the rest.
            Log::Error(fmt::format("Stored key \"{}\" has an unreadable value; ignoring it", key));
            // The key counts as absent from here on, so reads give their default. The row itself
            // stays in the table, since loading writes nothing.
            continue;
        }
        values_.insert_or_assign(std::move(key), std::move(value));
    }
    // Step also ends the loop when it fails, so only Done proves that every row was seen.
    return step == Statement::StepResult::Done;
}

bool Store::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Returns null both for an absent key and for one of another kind, which lets the getters treat
// the two alike.
const Store::Value* Store::Find(std::string_view key, ValueKind kind) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (it->second.kind == kind) return &it->second;
    // reportedKinds_ is shared with Slot, so a key gets one line in total, whether a read or a
    // write hits the mismatch first. It is mutable because const reads record into it.
    if (reportedKinds_.insert(std::string(key)).second)
        Log::Error(fmt::format("Stored key \"{}\" holds {}, not {}; reading the default", key,
                               KindName(it->second.kind), KindName(kind)));
    return nullptr;
}

std::optional<ValueKind> Store::KindOf(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second.kind;
}

int Store::GetInt(std::string_view key, int def) const {
    const Value* v = Find(key, ValueKind::Int);
    return v ? v->intValue : def;
}

float Store::GetFloat(std::string_view key, float def) const {
    const Value* v = Find(key, ValueKind::Float);
    return v ? v->floatValue : def;
}

std::string Store::GetString(std::string_view key, const std::string& def) const {
    const Value* v = Find(key, ValueKind::Text);
    return v ? v->textValue : def;
}

// Finds or creates the entry, gives it the requested kind and queues it; the caller then stores
// the value through the returned reference. Two SetInt calls on a new key raise changeCount_ by 2
// but queue one iterator, and the next save writes the second value.
Store::Value& Store::Slot(std::string_view key, ValueKind kind) {
    ++changeCount_;
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Value{}).first;
        it->second.kind = kind;
    } else if (it->second.kind != kind) {
        if (reportedKinds_.insert(std::string(key)).second)
            Log::Error(fmt::format("Stored key \"{}\" changes from {} to {}", key,
                                   KindName(it->second.kind), KindName(kind)));
        // Starting from an empty Value drops the old payload, so All() does not hand out, say, a
        // leftover text beside a new integer.
        it->second = Value{};
        it->second.kind = kind;
    }
    if (!it->second.pending) {
        it->second.pending = true;
        // Map iterators survive the insertion of other keys, and nothing erases from values_, so a
        // queued iterator stays valid until a save clears it.
        pending_.push_back(it);
    }
    return it->second;
}

void Store::SetInt(std::string_view key, int value) {
    Slot(key, ValueKind::Int).intValue = value;
}

void Store::SetFloat(std::string_view key, float value) {
    Slot(key, ValueKind::Float).floatValue = value;
}

void Store::SetString(std::string_view key, std::string_view value) {
    Slot(key, ValueKind::Text).textValue.assign(value);
}

bool Store::Save() {
    // With nothing queued there is no transaction and no error, even for a store opened for
    // reading.
    if (pending_.empty()) return true;
    if (readOnly_) {
        Log::Error("Settings opened for reading cannot be saved");
        return false;
    }
    Transaction tx(*db_);
    bool ok = tx.Active();
    // The first row that fails ends the loop, and Commit is then skipped.
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const std::string& key = (*it)->first;
        const Value& value = (*it)->second;
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        upsert_.Reset();
        upsert_.Bind(1, std::string_view(key)).Bind(2, KindName(value.kind));
        switch (value.kind) {
            case ValueKind::Int:
                upsert_.Bind(3, static_cast<int64_t>(value.intValue));
                break;
            // -0.0 has the pattern 0x80000000 and is stored as 2147483648. Going through uint32_t
            // keeps the number non-negative, as Load requires.
            case ValueKind::Float:
                // The bit pattern, not a REAL: SQLite would fold -0.0 into 0 and NaN into NULL.
                upsert_.Bind(3, static_cast<int64_t>(std::bit_cast<uint32_t>(value.floatValue)));
                break;
            case ValueKind::Text:
                upsert_.Bind(3, std::string_view(value.textValue));
                break;
        }
        ok = upsert_.Run();
    }
    // SQLite can refuse a COMMIT while a statement on the connection is still active, so the last
    // row's run is ended first.
    upsert_.Reset();
    if (!ok || !tx.Commit()) {
        // A lock is reported once until a save succeeds; any other error is reported at every
        // failed save.
        if (!db_->LastErrorWasBusy()) {
            Log::Error(
                fmt::format("Settings could not be saved ({}); keeping the changes for the "
                            "next save",
                            db_->LastError()));
        } else if (!lockReported_) {
            lockReported_ = true;
            Log::Error(
                fmt::format("Settings store {} is locked by another program; keeping the "
                            "changes and trying again at the next save",
                            db_->file().native()));
        }
        // pending_ is left as it is. It refers to the live entries, so the next save writes their
        // values at that time, not the ones that failed now.
        return false;
    }
    lockReported_ = false;
    // Slot queues an entry only when its flag is off. If the list were emptied with flags still
    // set, later writes to those keys would never be saved.
    for (auto it : pending_) it->second.pending = false;
    pending_.clear();
    return true;
}

bool Store::SaveBeforeQuit(std::chrono::milliseconds budget) {
    if (pending_.empty() || readOnly_) return pending_.empty();
    // One budget for the whole quit, however many times it saves.
    const auto now = std::chrono::steady_clock::now();
    // Only the first call sets the deadline. With 2000 ms, a second call 1500 ms later may wait
    // 500 ms; after the deadline the wait is 0 and the save is tried without waiting.
    if (!quitDeadline_) quitDeadline_ = now + budget;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*quitDeadline_ - now).count();
    db_->SetBusyTimeout(static_cast<int>(std::max<int64_t>(left, 0)));
    lockReported_ = true;  // no "next save" is coming: the line below says what was lost
    const bool saved = Save();
    // Back to no waiting, so that an ordinary Save does not stall on a lock.
    db_->SetBusyTimeout(0);
    if (saved || quitLossReported_) return saved;
    quitLossReported_ = true;  // a later try at the same quit says nothing new
    std::vector<std::string_view> keys;
    for (auto it : pending_) keys.push_back(it->first);
    // pending_ is in the order of the writes; sorting makes the logged list easy to search. The
    // views point at keys held by the map.
    std::sort(keys.begin(), keys.end());
    Log::Error(fmt::format("Settings could not be saved before quitting ({}); these changes "
                           "are lost: {}",
                           db_->LastError(), fmt::join(keys, ", ")));
    return false;
}

std::vector<Store::Entry> Store::All() const {
    std::vector<Entry> all;
    all.reserve(values_.size());
    // The map is ordered by key, which gives the byte order, and the copies include changes not
    // saved yet.
    for (const auto& [key, v] : values_)
        all.push_back(Entry{key, v.kind, v.intValue, v.floatValue, v.textValue});
    return all;
}

}  // namespace dw
