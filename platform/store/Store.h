#pragma once
// The stored settings: a flat store of 32-bit integers, 32-bit floats and texts that
// outlives every run. Values live in memory, so reads are cheap enough for every frame;
// only Save touches the database, writing every pending change in one transaction.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Checkpointer.h"
#include "platform/store/Database.h"

namespace dw {

enum class ValueKind { Int, Float, Text };

/// "int", "float" or "text".
const char* KindName(ValueKind kind);
std::optional<ValueKind> ParseKind(std::string_view name);

/// Main thread only. Keys are compared byte for byte, case included.
class Store {
  public:
    struct Entry {
        std::string key;
        ValueKind kind;
        int intValue = 0;
        float floatValue = 0.f;
        std::string textValue;
    };

    static constexpr char kFileName[] = "settings.db";
    static constexpr std::chrono::milliseconds kQuitWait{2000};

    /// The store in `dataDir`/settings.db, creating the folder and the file as needed.
    /// A file that is not a usable settings database (not a database, damaged, someone
    /// else's schema) is moved aside to "settings.db.corrupt-YYYYMMDD-HHMMSS" together with
    /// its -wal/-shm files, an error line is logged and the store starts empty. When no
    /// file can be used at all the store lives in memory only (also logged). Never null.
    static std::unique_ptr<Store> Open(const std::filesystem::path& dataDir);
    /// An empty store on a private in-memory database, for tests.
    static std::unique_ptr<Store> InMemory();

    /// A store opened only to be read (listings): nothing is created, moved or written.
    struct Reading {
        enum class State {
            Ready,       // `store` holds the stored values
            Absent,      // no folder, no file, or a file with nothing in it yet
            Damaged,     // not a usable settings database; left where it is
            Unavailable  // could not be read right now (locked, permissions)
        };
        State state = State::Absent;
        std::unique_ptr<Store> store;
        std::string reason;
    };
    static Reading OpenForReading(const std::filesystem::path& dataDir);

    /// Saves pending changes as SaveBeforeQuit does: dropping the store is the orderly end
    /// of a run.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// True when the key holds a value of any kind (written, saved or not).
    bool HasKey(std::string_view key) const;
    /// The kind the key holds, or nothing when it is absent; never logs.
    std::optional<ValueKind> KindOf(std::string_view key) const;
    /// Reads return `def` when the key is absent or holds another kind; the latter is a
    /// bug in the caller and logs an error line (once per key). Reads never create keys.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, const std::string& def = "") const;

    /// Writes show in reads at once and become durable at the next Save. A write under
    /// another kind replaces the key's kind (and logs an error line, once per key).
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// Writes every pending change in one committed transaction. Returns false when the
    /// database refused it (logged); the changes then stay pending for the next Save.
    /// Never waits for a lock: while another program holds the file, saves keep their
    /// changes pending and say so once in the log, until one gets through.
    bool Save();
    /// The save of an orderly quit: waits for another program's lock, up to `budget` (2 s
    /// unless a test says otherwise) counted from the first call, so that several calls
    /// of one quit share it; logs the keys it could not save.
    bool SaveBeforeQuit(std::chrono::milliseconds budget = kQuitWait);
    bool HasPendingChanges() const { return !pending_.empty(); }
    /// Grows with every Set call: a reader that saw the same count read the same values.
    std::uint64_t changeCount() const { return changeCount_; }

    /// Every key in byte order of the keys, for tools.
    std::vector<Entry> All() const;

    /// Folds the write-ahead log into the database now, on the background thread, and
    /// waits for it; returns how many checkpoints have completed. 0 for a store in memory.
    uint64_t Checkpoint();

    /// The connection behind the store; other engine parts may keep their own tables in
    /// it. Valid as long as the store lives. Do not open a transaction around Save.
    Database& database() { return *db_; }
    /// The database file; empty when the store lives in memory.
    const std::filesystem::path& file() const { return db_->file(); }

  private:
    struct Value {
        ValueKind kind = ValueKind::Int;
        int intValue = 0;
        float floatValue = 0.f;
        std::string textValue;
        bool pending = false;
    };
    using Map = std::map<std::string, Value, std::less<>>;

    explicit Store(std::unique_ptr<Database> db);
    bool Prepare();
    bool Load();
    const Value* Find(std::string_view key, ValueKind kind) const;
    Value& Slot(std::string_view key, ValueKind kind);

    std::unique_ptr<Database> db_;
    // After db_: stops before the connection it serves closes.
    std::unique_ptr<Checkpointer> checkpointer_;
    bool readOnly_ = false;
    bool lockReported_ = false;
    bool quitLossReported_ = false;
    std::optional<std::chrono::steady_clock::time_point> quitDeadline_;
    Statement upsert_;
    Map values_;
    std::vector<Map::iterator> pending_;
    std::uint64_t changeCount_ = 0;
    mutable std::set<std::string, std::less<>> reportedKinds_;
};

}  // namespace dw
