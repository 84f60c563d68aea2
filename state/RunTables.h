#pragma once
// The run tables in settings.db, beside the stored settings: the best finished run of
// every map and difficulty (with its replay), runs imported from other players, and a
// history row for every finished or crashed run. Maps are keyed by text ("1".."8" for
// the game's maps) so any other track can be keyed by a hash of its file.
//
// Every write is one transaction, durable when it returns. A row that cannot be read
// (wrong types, a replay that does not decode) is logged and skipped, never fatal.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/Database.h"

namespace dw {

struct RunRecord;

struct HistoryRow {
    std::int64_t id = 0;
    std::string date;
    std::string map;
    /// "easy" or "hard".
    std::string difficulty;
    int car = 0;
    float time = 0.f;
    float distance = 0.f;
    int score = 0;
    bool finished = false;
};

/// A stored run with its replay file's bytes.
struct StoredRun {
    std::string map;
    std::string difficulty;
    std::string player;
    std::string date;
    std::string fingerprint;
    int car = 0;
    int score = 0;
    float time = 0.f;
    float distance = 0.f;
    std::string replay;
};

class RunTables {
  public:
    /// Creates the tables when missing, unless `readOnly`: then missing tables read as
    /// empty and nothing is written. `db` must outlive this.
    explicit RunTables(Database& db, bool readOnly = false);
    /// False when the tables could not be made (the database is unusable).
    bool ok() const { return ok_; }

    /// Records a finished or crashed run: its history row, and its replay as the best
    /// of its map and difficulty when it finished and scores more than the stored best.
    /// Returns whether the run became the best. `replay` is EncodeRun(run).
    bool RecordRun(const RunRecord& run, const std::string& replay);

    /// The best run of a map and difficulty, if one is stored and readable.
    std::optional<StoredRun> Best(const std::string& map, const std::string& difficulty);
    std::vector<StoredRun> AllBest();
    /// Keeps `run` as the imported run of its map and difficulty, replacing the last one.
    bool StoreImported(const RunRecord& run, const std::string& replay);
    std::optional<StoredRun> Imported(const std::string& map, const std::string& difficulty);
    std::vector<StoredRun> AllImported();

    /// History rows, oldest first; only `map`'s when given, only the last `limit` when
    /// positive.
    std::vector<HistoryRow> History(const std::optional<std::string>& map = std::nullopt,
                                    int limit = 0);

  private:
    std::vector<StoredRun> ReadRuns(Statement& st, const char* table);
    std::optional<StoredRun> OneRun(Sql sql, const char* table, const std::string& map,
                                    const std::string& difficulty);
    std::vector<StoredRun> EveryRun(Sql sql, const char* table);

    Database& db_;
    bool ok_ = false;
};

/// "easy" or "hard" for a recorded difficulty (0 or 1).
const char* DifficultyText(int difficulty);

}  // namespace dw
