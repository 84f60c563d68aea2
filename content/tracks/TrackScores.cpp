/*
 * Stores runs in one table and the best score per track and difficulty in another, through a
 * database it does not own. The constructor creates both tables and notes the outcome in ready_,
 * which the other methods test first: after a failed set-up Record returns false, Best gives
 * nothing and Runs gives 0.
 */
#include "content/tracks/TrackScores.h"

#include "platform/core/Log.h"
#include "platform/store/Database.h"

namespace dw {
namespace {

// These words are stored in the rows and matched by the queries, so changing one would cut
// existing scores off.
const char* Name(Difficulty d) {
    return d == Difficulty::Hard ? "hard" : "easy";
}

}  // namespace

TrackScores::TrackScores(Database& db) : db_(&db) {
    ready_ = db.Exec(
        "CREATE TABLE IF NOT EXISTS user_track_runs("
        "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "  track TEXT NOT NULL,"
        "  difficulty TEXT NOT NULL,"
        "  score REAL NOT NULL,"
        "  finished INTEGER NOT NULL"
        ") STRICT;"
        "CREATE TABLE IF NOT EXISTS user_track_best("
        "  track TEXT NOT NULL,"
        "  difficulty TEXT NOT NULL,"
        "  score REAL NOT NULL,"
        "  PRIMARY KEY(track, difficulty)"
        ") STRICT;");
    if (!ready_) Log::Error("cannot create the user track tables: " + db.LastError());
}

bool TrackScores::Record(const std::string& hash, Difficulty difficulty, const TrackRun& run) {
    if (!ready_) return false;
    // Both inserts share one transaction, so a run is not committed without its best score; the
    // early returns below leave before Commit.
    Transaction t(*db_);
    if (!t.Active()) return false;
    Statement insert = db_->Prepare(
        "INSERT INTO user_track_runs(track, difficulty, score, finished) VALUES(?1, ?2, ?3, ?4)");
    insert.Bind(1, hash).Bind(2, Name(difficulty)).Bind(3, static_cast<double>(run.score))
        .Bind(4, run.finished ? 1 : 0);
    // The primary key turns a second insert into an update: with 120 stored, a run of 90 leaves
    // 120 and one of 150 replaces it.
    Statement best = db_->Prepare(
        "INSERT INTO user_track_best(track, difficulty, score) VALUES(?1, ?2, ?3)"
        " ON CONFLICT(track, difficulty) DO UPDATE SET score = max(score, excluded.score)");
    best.Bind(1, hash).Bind(2, Name(difficulty)).Bind(3, static_cast<double>(run.score));
    if (!insert.Run() || !best.Run()) return false;
    return t.Commit();
}

std::optional<float> TrackScores::Best(const std::string& hash, Difficulty difficulty) const {
    if (!ready_) return std::nullopt;
    Statement s =
        db_->Prepare("SELECT score FROM user_track_best WHERE track = ?1 AND difficulty = ?2");
    s.Bind(1, hash).Bind(2, Name(difficulty));
    // No row and a failed step both mean no best score, which stays distinct from a best of 0.
    if (s.Step() != Statement::StepResult::Row) return std::nullopt;
    return static_cast<float>(s.ColumnDouble(0));
}

int TrackScores::Runs(const std::string& hash, Difficulty difficulty) const {
    if (!ready_) return 0;
    Statement s = db_->Prepare(
        "SELECT count(*) FROM user_track_runs WHERE track = ?1 AND difficulty = ?2");
    s.Bind(1, hash).Bind(2, Name(difficulty));
    return s.Step() == Statement::StepResult::Row ? s.ColumnInt(0) : 0;
}

}  // namespace dw
