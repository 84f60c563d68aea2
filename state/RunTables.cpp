/*
 * Stores level runs in three tables and reads them back: one row per map and difficulty for best
 * runs, the same for imported runs, and a growing history. The constructor settles ok_, and the
 * other methods test it, directly or through a helper, before touching the database. Reads of the
 * two replay tables go through OneRun or EveryRun into ReadRuns, which hands back a row only if
 * its column types fit and its replay decodes. RecordRun uses that same path, through Best, to
 * decide whether a new run takes the place of the stored one.
 */
#include "state/RunTables.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "state/RunRecord.h"

namespace dw {
namespace {

// Either numeric type will do for any number column. SQLite types belong to values rather than
// columns, so text that does not look like a number can sit in an INTEGER or REAL column; this
// check catches it.
bool IsNumber(const Statement& st, int column) {
    const auto t = st.Type(column);
    return t == Statement::ColumnType::Integer || t == Statement::ColumnType::Real;
}
bool IsText(const Statement& st, int column) {
    return st.Type(column) == Statement::ColumnType::Text;
}

}  // namespace

// The text is part of the primary key of both replay tables, so changing it would orphan the
// stored rows. Any value other than 1 gives "easy".
const char* DifficultyText(int difficulty) { return difficulty == 1 ? "hard" : "easy"; }

RunTables::RunTables(Database& db, bool readOnly) : db_(db) {
    if (readOnly) {
        // A read-only database cannot be given its tables, so they are only counted. All three
        // must be there: with two of them ok_ stays false, and every read comes back empty.
        Statement st = db_.Prepare(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table'"
            " AND name IN ('best_runs', 'imported_runs', 'run_history')");
        ok_ = st.Step() == Statement::StepResult::Row && st.ColumnInt(0) == 3;
        return;
    }
    // The two replay tables have the same columns, which lets ReadRuns serve both. Their primary
    // key on map and difficulty is what makes INSERT OR REPLACE overwrite the earlier run instead
    // of adding a second.
    ok_ = db_.Exec(
        "CREATE TABLE IF NOT EXISTS best_runs("
        " map TEXT NOT NULL, difficulty TEXT NOT NULL, player TEXT NOT NULL,"
        " date TEXT NOT NULL, fingerprint TEXT NOT NULL, car INTEGER NOT NULL,"
        " score INTEGER NOT NULL, time REAL NOT NULL, distance REAL NOT NULL,"
        " replay BLOB NOT NULL, PRIMARY KEY(map, difficulty));"
        "CREATE TABLE IF NOT EXISTS imported_runs("
        " map TEXT NOT NULL, difficulty TEXT NOT NULL, player TEXT NOT NULL,"
        " date TEXT NOT NULL, fingerprint TEXT NOT NULL, car INTEGER NOT NULL,"
        " score INTEGER NOT NULL, time REAL NOT NULL, distance REAL NOT NULL,"
        " replay BLOB NOT NULL, PRIMARY KEY(map, difficulty));"
        "CREATE TABLE IF NOT EXISTS run_history("
        " id INTEGER PRIMARY KEY AUTOINCREMENT, date TEXT NOT NULL, map TEXT NOT NULL,"
        " difficulty TEXT NOT NULL, car INTEGER NOT NULL, time REAL NOT NULL,"
        " distance REAL NOT NULL, score INTEGER NOT NULL, finished INTEGER NOT NULL)");
    if (!ok_) Log::Error("run tables unavailable: " + db_.LastError());
}

// False has several meanings: the run did not finish, it did not beat the best, or something could
// not be written. A caller cannot take it as a sign that the history row is missing.
bool RunTables::RecordRun(const RunRecord& run, const std::string& replay) {
    if (!ok_) return false;
    const std::string difficulty = DifficultyText(run.difficulty);
    // Opened before the first insert so that the history row and the best run are committed
    // together. The early returns below leave without reaching Commit.
    Transaction tx(db_);
    if (!tx.Active()) return false;
    Statement add = db_.Prepare(
        "INSERT INTO run_history(date, map, difficulty, car, time, distance, score, finished)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    add.Bind(1, run.date)
        .Bind(2, run.mapKey)
        .Bind(3, difficulty)
        .Bind(4, run.car)
        .Bind(5, static_cast<double>(run.outcome.time))
        .Bind(6, static_cast<double>(run.outcome.distance))
        .Bind(7, run.outcome.score)
        .Bind(8, run.outcome.finished ? 1 : 0);
    if (!add.Run()) {
        Log::Error("run history not written: " + db_.LastError());
        return false;
    }
    bool best = false;
    // A crashed run goes no further than the history, whatever its score.
    if (run.outcome.finished) {
        // A damaged best row counts as none: the new run replaces it.
        const auto stored = Best(run.mapKey, difficulty);
        // The comparison is strict, so a tie keeps the earlier run: against a stored 500, another
        // 500 changes nothing and 501 replaces it.
        if (!stored || run.outcome.score > stored->score) {
            Statement put = db_.Prepare(
                "INSERT OR REPLACE INTO best_runs(map, difficulty, player, date, fingerprint,"
                " car, score, time, distance, replay)"
                " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
            put.Bind(1, run.mapKey)
                .Bind(2, difficulty)
                .Bind(3, run.playerName)
                .Bind(4, run.date)
                .Bind(5, run.fingerprint)
                .Bind(6, run.car)
                .Bind(7, run.outcome.score)
                .Bind(8, static_cast<double>(run.outcome.time))
                .Bind(9, static_cast<double>(run.outcome.distance))
                .BindBlob(10, replay);
            if (!put.Run()) {
                Log::Error("best run not written: " + db_.LastError());
                return false;
            }
            best = true;
        }
    }
    // The result is reported only after the commit succeeds, so a caller is never told of a new
    // best that was not stored.
    if (!tx.Commit()) {
        Log::Error("run not recorded: " + db_.LastError());
        return false;
    }
    return best;
}

// Unlike RecordRun, this compares no scores and adds no history row: the latest import wins even
// if it scores less.
bool RunTables::StoreImported(const RunRecord& run, const std::string& replay) {
    if (!ok_) return false;
    Transaction tx(db_);
    if (!tx.Active()) return false;
    Statement put = db_.Prepare(
        "INSERT OR REPLACE INTO imported_runs(map, difficulty, player, date, fingerprint,"
        " car, score, time, distance, replay) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    put.Bind(1, run.mapKey)
        .Bind(2, DifficultyText(run.difficulty))
        .Bind(3, run.playerName)
        .Bind(4, run.date)
        .Bind(5, run.fingerprint)
        .Bind(6, run.car)
        .Bind(7, run.outcome.score)
        .Bind(8, static_cast<double>(run.outcome.time))
        .Bind(9, static_cast<double>(run.outcome.distance))
        .BindBlob(10, replay);
    if (!put.Run()) {
        Log::Error("imported run not written: " + db_.LastError());
        return false;
    }
    return tx.Commit();
}

// Expects the ten columns in the order map, difficulty, player, date, fingerprint, car, score,
// time, distance, replay. A query that selects them in another order would fail the type check or
// fill the wrong fields.
std::vector<StoredRun> RunTables::ReadRuns(Statement& st, const char* table) {
    std::vector<StoredRun> runs;
    while (st.Step() == Statement::StepResult::Row) {
        const bool typed = IsText(st, 0) && IsText(st, 1) && IsText(st, 2) && IsText(st, 3) &&
                           IsText(st, 4) && IsNumber(st, 5) && IsNumber(st, 6) &&
                           IsNumber(st, 7) && IsNumber(st, 8);
        StoredRun r;
        if (typed) {
            r.map = st.ColumnText(0);
            r.difficulty = st.ColumnText(1);
            r.player = st.ColumnText(2);
            r.date = st.ColumnText(3);
            r.fingerprint = st.ColumnText(4);
            r.car = st.ColumnInt(5);
            r.score = st.ColumnInt(6);
            r.time = static_cast<float>(st.ColumnDouble(7));
            r.distance = static_cast<float>(st.ColumnDouble(8));
            r.replay = st.ColumnBlob(9);
        }
        // The decoded run serves only as a check; the fields returned come from the columns.
        // Column 9 has no type test of its own because a replay of the wrong kind fails here.
        // Listing a table therefore decodes every replay in it.
        const DecodedRun decoded = typed ? DecodeRun(r.replay) : DecodedRun{};
        if (!typed || !decoded.run) {
            Log::Error(std::string("skipping a damaged row of ") + table + " (map " +
                       st.ColumnText(0) + ", " + st.ColumnText(1) +
                       "): " + (typed ? decoded.error : "wrong column types"));
            continue;
        }
        runs.push_back(std::move(r));
    }
    return runs;
}

// The query must take the map as ?1 and the difficulty as ?2. The primary key allows one match at
// most, and a damaged row gives the same empty result as no row.
std::optional<StoredRun> RunTables::OneRun(Sql sql, const char* table, const std::string& map,
                                           const std::string& difficulty) {
    if (!ok_) return std::nullopt;
    Statement st = db_.Prepare(sql);
    st.Bind(1, map).Bind(2, difficulty);
    auto runs = ReadRuns(st, table);
    if (runs.empty()) return std::nullopt;
    return std::move(runs.front());
}

std::vector<StoredRun> RunTables::EveryRun(Sql sql, const char* table) {
    if (!ok_) return {};
    Statement st = db_.Prepare(sql);
    return ReadRuns(st, table);
}

std::optional<StoredRun> RunTables::Best(const std::string& map, const std::string& difficulty) {
    return OneRun("SELECT map, difficulty, player, date, fingerprint, car, score, time, distance,"
                  " replay FROM best_runs WHERE map = ?1 AND difficulty = ?2",
                  "best_runs", map, difficulty);
}

// Maps sort as text, so "10" comes before "2"; within a map, "easy" comes before "hard".
std::vector<StoredRun> RunTables::AllBest() {
    return EveryRun("SELECT map, difficulty, player, date, fingerprint, car, score, time, distance,"
                    " replay FROM best_runs ORDER BY map, difficulty",
                    "best_runs");
}

std::optional<StoredRun> RunTables::Imported(const std::string& map,
                                             const std::string& difficulty) {
    return OneRun("SELECT map, difficulty, player, date, fingerprint, car, score, time, distance,"
                  " replay FROM imported_runs WHERE map = ?1 AND difficulty = ?2",
                  "imported_runs", map, difficulty);
}

std::vector<StoredRun> RunTables::AllImported() {
    return EveryRun("SELECT map, difficulty, player, date, fingerprint, car, score, time, distance,"
                    " replay FROM imported_runs ORDER BY map, difficulty",
                    "imported_runs");
}

std::vector<HistoryRow> RunTables::History(const std::optional<std::string>& map, int limit) {
    std::vector<HistoryRow> rows;
    if (!ok_) return rows;
    // The newest `limit` rows, read newest first and turned around.
    Statement st = db_.Prepare(
        "SELECT id, date, map, difficulty, car, time, distance, score, finished"
        " FROM run_history WHERE (?1 IS NULL OR map = ?1) ORDER BY id DESC LIMIT ?2");
    // A null ?1 makes the first half of the WHERE clause true for every row, so one statement
    // serves both the filtered and the full history.
    if (map)
        st.Bind(1, *map);
    else
        st.BindNull(1);
    // SQLite reads a negative LIMIT as no limit, whereas 0 would return no rows.
    st.Bind(2, limit > 0 ? static_cast<std::int64_t>(limit) : std::int64_t{-1});
    while (st.Step() == Statement::StepResult::Row) {
        const bool typed = IsText(st, 1) && IsText(st, 2) && IsText(st, 3) && IsNumber(st, 4) &&
                           IsNumber(st, 5) && IsNumber(st, 6) && IsNumber(st, 7) &&
                           IsNumber(st, 8);
        // Skipped rows have already counted towards the LIMIT, so fewer than `limit` rows can come
        // back even when older ones exist.
        if (!typed) {
            Log::Error("skipping a damaged row of run_history (id " + st.ColumnText(0) +
                       "): wrong column types");
            continue;
        }
        // Designated initialisers must follow the declaration order of HistoryRow. Here score
        // comes after time and distance, unlike in the replay tables.
        rows.push_back({.id = st.ColumnInt64(0),
                        .date = st.ColumnText(1),
                        .map = st.ColumnText(2),
                        .difficulty = st.ColumnText(3),
                        .car = st.ColumnInt(4),
                        .time = static_cast<float>(st.ColumnDouble(5)),
                        .distance = static_cast<float>(st.ColumnDouble(6)),
                        .score = st.ColumnInt(7),
                        .finished = st.ColumnInt(8) != 0});
    }
    // With ids 1 to 5 and a limit of 2, the query yields 5, 4 and the caller gets 4, 5. Ascending
    // order in the query would have picked 1 and 2.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

}  // namespace dw
