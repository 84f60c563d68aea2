// The run tables: best runs replaced only by better ones, a history that survives a
// restart, and damaged rows that are reported and skipped.

#include "state/RunTables.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/Database.h"
#include "state/RunRecord.h"
#include "support/CapturingLogSink.h"
#include "support/TempDir.h"

namespace dw {
namespace {

// Difficulty 1 reads back from the tables as "hard" and 0 as "easy". The `map` argument sets just
// the text key; the numeric map stays 3, so runs on different maps here differ by mapKey alone.
RunRecord MakeRun(int score, bool finished, const std::string& map = "3", int difficulty = 1) {
    RunRecord r;
    r.fingerprint = "00112233445566ff";
    r.playerName = "Ana";
    r.date = "12/25/2026 10:00:00";
    r.mapKey = map;
    r.map = 3;
    r.difficulty = difficulty;
    r.sceneName = "Map3";
    r.car = 2;
    r.frameTimes = {1.f / 60, 1.f / 60};
    r.poses = {CarPose{}, CarPose{{{1.f, 2.f, 3.f}, {1.5f, 1.f, 90.f}, {0.5f, 1.f, -90.f}}}};
    r.poseTimes = {0.f, 0.02f};
    r.outcome = {.finished = finished, .crashed = !finished, .frames = 2, .score = score,
                 .time = 41.5f, .distance = 300.f};
    return r;
}

// Encodes the replay from the same record that fills the row, so a test can hold one against the
// other. The result tells whether the run became the best for its map and difficulty.
bool Record(RunTables& t, const RunRecord& r) { return t.RecordRun(r, EncodeRun(r)); }

TEST(RunTables, BestIsReplacedOnlyByABetterFinishedRun) {
    auto db = Database::OpenInMemory();
    RunTables tables(*db);
    ASSERT_TRUE(tables.ok());
    struct Step {
        int score;
        bool finished;
        bool becomesBest;
        int bestAfter;
    };
    // The steps share one set of tables, so their order matters: 400 and the second 500 come after
    // a best of 500 and must both lose, which shows that a tie keeps the older run.
    const Step steps[] = {
        {900, false, false, -1},  // crashed runs are never best
        {500, true, true, 500},   {400, true, false, 500}, {500, true, false, 500},
        {800, true, true, 800},   {2000, false, false, 800},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Record(tables, MakeRun(s.score, s.finished)), s.becomesBest) << s.score;
        const auto best = tables.Best("3", "hard");
        if (s.bestAfter < 0) {
            EXPECT_FALSE(best);
        } else {
            ASSERT_TRUE(best);
            EXPECT_EQ(best->score, s.bestAfter);
            EXPECT_EQ(best->player, "Ana");
            // The replay has to change together with the score, so the score decoded from it must
            // match the row's.
            const DecodedRun d = DecodeRun(best->replay);
            ASSERT_TRUE(d.run) << d.error;
            EXPECT_EQ(d.run->outcome.score, s.bestAfter);
        }
    }
    // Another difficulty and another map keep their own best.
    EXPECT_FALSE(tables.Best("3", "easy"));
    EXPECT_TRUE(Record(tables, MakeRun(10, true, "3", 0)));
    EXPECT_TRUE(Record(tables, MakeRun(10, true, "a1b2c3d4")));
    EXPECT_EQ(tables.AllBest().size(), 3u);
    // Losing and crashed runs stay in the history as well: six steps and the two runs above make
    // 8.
    EXPECT_EQ(tables.History().size(), 8u);
}

TEST(RunTables, HistorySurvivesARestartOldestFirst) {
    test::TempDir dir;
    const auto file = dir.path() / "settings.db";
    {
        // The inner scope closes the first database before the same file is opened again, so the
        // rows read below come from disk.
        auto db = Database::Open(file);
        RunTables tables(*db);
        for (int i = 0; i < 25; ++i) Record(tables, MakeRun(100 + i, i % 2 == 0, i < 20 ? "3" : "4"));
    }
    auto db = Database::Open(file);
    RunTables tables(*db);
    const auto all = tables.History();
    ASSERT_EQ(all.size(), 25u);
    EXPECT_EQ(all.front().score, 100);
    EXPECT_TRUE(all.front().finished);
    EXPECT_EQ(all.front().date, "12/25/2026 10:00:00");
    EXPECT_EQ(all.front().difficulty, "hard");
    EXPECT_EQ(all.front().car, 2);
    EXPECT_FLOAT_EQ(all.front().time, 41.5f);
    // The limit takes the newest five runs of map 3 but still returns them oldest first. That map
    // got i = 0 to 19, scores 100 to 119, so the result runs from 115 to 119.
    const auto last = tables.History(std::string("3"), 5);
    ASSERT_EQ(last.size(), 5u);
    EXPECT_EQ(last.front().score, 115);
    EXPECT_EQ(last.back().score, 119);
    // Runs with an odd i crashed, so 119 (i = 19) cannot be best and 118 (i = 18) is.
    EXPECT_EQ(tables.Best("3", "hard")->score, 118);
}

TEST(RunTables, DamagedRowsAreReportedAndSkipped) {
    auto db = Database::OpenInMemory();
    RunTables tables(*db);
    Record(tables, MakeRun(500, true, "1"));
    Record(tables, MakeRun(600, true, "2"));
    // Damages one row in each table: map 1's best replay is cut short, and an extra history row
    // holds a text where the car number belongs. The two history rows recorded above stay intact,
    // which is why two are still read.
    ASSERT_TRUE(db->Exec("UPDATE best_runs SET replay = substr(replay, 1, 40) WHERE map = '1';"
                         "INSERT INTO run_history(date, map, difficulty, car, time, distance,"
                         " score, finished) VALUES('x', '2', 'hard', 'car', 1, 1, 1, 1)"));
    CapturingLogSink log;
    Log::AddSink(&log);
    const auto best = tables.AllBest();
    const auto history = tables.History();
    Log::RemoveSink(&log);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].map, "2");
    EXPECT_EQ(history.size(), 2u);
    EXPECT_TRUE(log.HasFragment("skipping a damaged row of best_runs (map 1, hard)"));
    EXPECT_TRUE(log.HasFragment("skipping a damaged row of run_history"));
    // A damaged best counts as none: the next finished run takes its place.
    EXPECT_TRUE(Record(tables, MakeRun(100, true, "1")));
    // 100 is less than the 500 first recorded on map 1, so it could not have won while that row
    // still counted.
    EXPECT_EQ(tables.Best("1", "hard")->score, 100);
}

TEST(RunTables, ReadOnlyTablesOnAFreshDatabaseReadEmptyAndWriteNothing) {
    auto db = Database::OpenInMemory();
    RunTables tables(*db, /*readOnly=*/true);
    EXPECT_FALSE(tables.ok());
    EXPECT_TRUE(tables.AllBest().empty());
    EXPECT_TRUE(tables.History().empty());
    // SQLite lists its tables and indexes in sqlite_master, so a count of 0 shows that the
    // read-only tables created no schema.
    Statement st = db->Prepare("SELECT count(*) FROM sqlite_master");
    ASSERT_EQ(st.Step(), Statement::StepResult::Row);
    EXPECT_EQ(st.ColumnInt(0), 0);
}

TEST(RunRecordFile, RoundTripsEveryFieldWithPosesQuantised) {
    RunRecord r = MakeRun(777, true);
    r.upgrades = "";
    // This value needs 61 bits, more than the 53 a double can hold exactly, so passing it through
    // a double would change it.
    r.seed = 0x1234567890abcdefull;
    r.clock.time = 123.456;
    r.clock.accumulator = 0.0123;
    r.heldKeys = 0b101;
    r.frameTimes = {1.f / 60, 1.f / 60, 0.016432f, 0.0333f, 0.1f};
    r.inputs = {{0, {.kind = InputChange::Kind::KeyDown, .code = 1}},
                {3, {.kind = InputChange::Kind::Pointer, .code = 1000, .phase = 2, .x = 640.5f, .y = 12.f}},
                {3, {.kind = InputChange::Kind::Text, .text = "Zoë"}},
                {4, {.kind = InputChange::Kind::Stick, .x = -0.5f, .y = 0.25f}}};
    r.screens = {{0, 1280.f, 720.f}, {2, 1920.f, 1080.f}};
    r.events = {{2, RunEvent::Kind::Crash, 0}, {4, RunEvent::Kind::Watchable, 1}};
    r.poses[1].body[1].angle = -123456.78f;
    const DecodedRun d = DecodeRun(EncodeRun(r));
    ASSERT_TRUE(d.run) << d.error;
    EXPECT_EQ(d.fingerprint, r.fingerprint);
    RunRecord expected = r;
    // Poses are stored rounded, so the expected ones are rounded the same way before comparing.
    // The other fields are expected back exactly as set.
    for (CarPose& p : expected.poses) p = QuantisedPose(p);
    EXPECT_EQ(*d.run, expected);
}

}  // namespace
}  // namespace dw
