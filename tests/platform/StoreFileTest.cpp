/*
 * Exercises the settings store against real files in a temporary folder: values written through
 * one store are read back through a second one, so they must have gone through the file. Beyond
 * the plain round trip, the tests cover refused saves, unreadable rows, bad files that get moved
 * aside, a write lock held by another connection, and a process killed with its store open.
 * Dropping a store saves what is pending, so a scope's closing brace or a reset is often the save
 * under test. A capturing log sink lets tests check both what is reported and that nothing is.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/store/Database.h"
#include "platform/store/LogIndexRoom.h"
#include "platform/store/LogRunway.h"
#include "platform/store/Store.h"
#include "support/CapturingLogSink.h"
#include "support/TempDir.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged; a file that can't be opened gives an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Returns bare file names in sorted order. A name sorts ahead of the same name with a suffix, so
// the moved database comes before its -wal companion and can be taken as element 0.
std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().native().starts_with("settings.db.corrupt-"))
            found.push_back(e.path().filename());
    std::sort(found.begin(), found.end());
    return found;
}

class StoreFileTest : public ::testing::Test {
  protected:
    // Has to stay declared ahead of file, which is built from its path.
    test::TempDir dir;
    fs::path file = dir.path() / "settings.db";
    CapturingLogSink log;
};

// Runs `saves` in a child process, which opens the store into `store`, and kills the child
// with SIGKILL while that store is still open; `saves` returns true when everything it
// saved said so. The child is killed before any check can return early, so none is ever
// left behind.
void SaveInAChildThenKillIt(const std::function<bool(std::unique_ptr<Store>& store)>& saves) {
    int ready[2];
    // The pipe carries one status byte from the child, which tells the parent that the saves are
    // done and whether they worked.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // Declared out here, not inside saves, so the store stays open after saves returns. Were
        // it dropped, its destructor would save the pending changes and close the log, and the
        // kill would prove nothing.
        std::unique_ptr<Store> store;
        const char status = saves(store) ? 'k' : 'x';
        // _exit ends the child without running destructors or exit handlers, so it neither saves
        // the store nor carries on as a second test run.
        if (write(ready[1], &status, 1) != 1) _exit(3);
        for (;;) pause();  // the parent kills us here, the store still open
    }
    // While the parent held its own copy of the write end, read would block for ever if the child
    // died without writing.
    close(ready[1]);
    char status = 0;
    // Blocks until the child has finished its saves; 0 means it died before reporting.
    const ssize_t got = read(ready[0], &status, 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int wstatus = 0;
    ASSERT_EQ(waitpid(child, &wstatus, 0), child);
    ASSERT_EQ(got, 1);
    EXPECT_EQ(status, 'k');
    // An ordinary exit would mean the child ended by itself before the kill reached it.
    ASSERT_TRUE(WIFSIGNALED(wstatus));
    EXPECT_EQ(WTERMSIG(wstatus), SIGKILL);
}

TEST_F(StoreFileTest, ValuesSurviveReopeningBitForBit) {
    const int ints[] = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const float floats[] = {0.1f,
                            1e-39f,  // subnormal
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    // The nul text is given its length of 10, since otherwise the string would stop after "nul".
    const std::string texts[] = {"",
                                 " ",
                                 "1|0|0|0|0|0|0|0|0",
                                 "Zoë 🏎️💨 日本",
                                 "it's \"quoted\"",
                                 "'); DROP TABLE settings; --",
                                 std::string("nul\0inside", 10),
                                 "line\nbreak\ttab"};
    {
        auto store = Store::Open(dir.path());
        ASSERT_EQ(store->file(), file);
        for (std::size_t i = 0; i < std::size(ints); ++i)
            store->SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store->SetFloat("f" + std::to_string(i), floats[i]);
        // Each text serves as part of its key as well, so quotes and the embedded nul are tried on
        // both sides. The suffix keeps the empty text from making an empty key.
        for (std::size_t i = 0; i < std::size(texts); ++i)
            store->SetString(texts[i] + "#key", texts[i]);
        ASSERT_TRUE(store->Save());
    }
    auto store = Store::Open(dir.path());
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->GetInt("i" + std::to_string(i)), ints[i]);
    // Compared as bits, because -0.0f equals 0.0f and a NaN doesn't equal itself. The default of 7
    // gives away a missing key.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f" + std::to_string(i), 7.f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << "float " << i;
    // The default tells a stored empty string from a key that is missing.
    for (const std::string& t : texts) EXPECT_EQ(store->GetString(t + "#key", "absent"), t);
    // 5 ints, 8 floats and 8 texts: exactly 21 entries, with no key lost or overwritten by
    // another.
    EXPECT_EQ(store->All().size(), std::size(ints) + std::size(floats) + std::size(texts));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(MovedAside(dir.path()).empty());
}

TEST_F(StoreFileTest, CreatesTheDataFolder) {
    const fs::path nested = dir.path() / "share" / "dunewhirl";
    // The temporary store dies at the end of this statement, and that is what writes the value.
    Store::Open(nested)->SetInt("CarIndex", 2);
    EXPECT_TRUE(fs::is_regular_file(nested / "settings.db"));
    EXPECT_EQ(Store::Open(nested)->GetInt("CarIndex"), 2);
}

TEST_F(StoreFileTest, RunsInWalModeAndLeavesTheSyncsToItsCheckpoints) {
    {
        auto store = Store::Open(dir.path());
        Statement mode = store->database().Prepare("PRAGMA journal_mode");
        ASSERT_EQ(mode.Step(), Statement::StepResult::Row);
        EXPECT_EQ(mode.ColumnText(0), "wal");
        // The saves sync nothing; the background checkpoints sync the log and the database
        // as synchronous=NORMAL would.
        Statement sync = store->database().Prepare("PRAGMA synchronous");
        ASSERT_EQ(sync.Step(), Statement::StepResult::Row);
        // 0 is SQLite's OFF.
        EXPECT_EQ(sync.ColumnInt(0), 0);
        // Both statements are still standing on a row; emptying them lets go of the connection
        // before the save.
        mode = {};
        sync = {};
        store->SetInt("currentMoney", 5);
        ASSERT_TRUE(store->Save());
        EXPECT_TRUE(fs::exists(file.native() + "-wal"));
    }
    // The last connection to close folds the log in and removes it.
    EXPECT_FALSE(fs::exists(file.native() + "-wal"));
    EXPECT_EQ(Store::Open(dir.path())->GetInt("currentMoney"), 5);
}

TEST_F(StoreFileTest, LaterSavesOverwriteAndDroppingTheStoreSaves) {
    {
        auto store = Store::Open(dir.path());
        store->SetInt("currentMoney", 10);
        store->SetString("DifficultyMode", "easy");
        store->Save();
        store->SetInt("currentMoney", 25);
        store->SetString("DifficultyMode", "hard");
        store->Save();
        store->SetInt("totaloil", 3);  // left pending: the orderly end saves it
    }
    auto store = Store::Open(dir.path());
    // 25 and not 10: the second save has to replace the row of the first.
    EXPECT_EQ(store->GetInt("currentMoney"), 25);
    EXPECT_EQ(store->GetString("DifficultyMode"), "hard");
    EXPECT_EQ(store->GetInt("totaloil"), 3);
}

TEST_F(StoreFileTest, ARefusedSaveWritesNothingAndKeepsChangesPending) {
    auto store = Store::Open(dir.path());
    // A temporary trigger belongs to this connection and isn't stored in the file. It makes the
    // insert of one key fail, and its text is what the log is expected to quote.
    ASSERT_TRUE(store->database().Exec(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'poison' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    store->SetInt("a", 1);
    store->SetInt("poison", 2);
    store->SetInt("z", 3);
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_TRUE(log.HasFragment("Settings could not be saved (refused)"));
    {
        // A second connection sees committed rows only, so it shows what really reached the file.
        auto other = Database::Open(file);
        Statement count = other->Prepare("SELECT count(*) FROM settings");
        ASSERT_EQ(count.Step(), Statement::StepResult::Row);
        EXPECT_EQ(count.ColumnInt64(0), 0);  // one transaction: not even "a" got in
    }
    ASSERT_TRUE(store->database().Exec("DROP TRIGGER refuse"));
    // Nothing is set again before this save: the three values have to come from the changes kept
    // pending.
    EXPECT_TRUE(store->Save());
    store.reset();
    store = Store::Open(dir.path());
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetInt("poison"), 2);
    EXPECT_EQ(store->GetInt("z"), 3);
}

TEST_F(StoreFileTest, OtherTablesMayShareTheFile) {
    {
        auto store = Store::Open(dir.path());
        // A table the store doesn't know, beside its own, must not get the file taken for a
        // foreign one at the next open.
        ASSERT_TRUE(store->database().Exec("CREATE TABLE IF NOT EXISTS notifications(id INTEGER)"));
        store->SetInt("FirstTimeNotification", 2);
    }
    auto store = Store::Open(dir.path());
    EXPECT_EQ(store->GetInt("FirstTimeNotification"), 2);
    EXPECT_TRUE(MovedAside(dir.path()).empty());
}

TEST_F(StoreFileTest, UnreadableRowsAreSkippedAndTheRestKept) {
    {
        auto store = Store::Open(dir.path());
        store->SetInt("good", 5);
        store->Save();
        // Written past the store's own setters: text in an int row, 4294967296 (2^32, too big for
        // an int), a plain number in a float row, and a type the store doesn't know. Each should
        // cost its own key and nothing more.
        ASSERT_TRUE(store->database().Exec(
            "INSERT INTO settings VALUES('badInt', 'int', 'seven'),"
            "('bigInt', 'int', 4294967296), ('badFloat', 'float', 1.5), ('odd', 'bool', 1)"));
    }
    auto store = Store::Open(dir.path());
    EXPECT_EQ(store->GetInt("good"), 5);
    EXPECT_FALSE(store->HasKey("badInt"));
    EXPECT_FALSE(store->HasKey("bigInt"));
    EXPECT_FALSE(store->HasKey("badFloat"));
    EXPECT_FALSE(store->HasKey("odd"));
    EXPECT_TRUE(log.HasError("Stored key \"badInt\" has an unreadable value; ignoring it"));
    EXPECT_TRUE(MovedAside(dir.path()).empty());
}

// A file to put where settings.db belongs, and whether it comes with a -wal companion.
struct BadFile {
    const char* name;
    // Gets the full path of settings.db and runs before the test opens its store.
    void (*make)(const fs::path& file);
};

// 4096 bytes without SQLite's header. The made-up -wal file checks that a companion is moved along
// with its database.
void NotADatabase(const fs::path& file) {
    WriteFile(file, std::string(4096, 'x'));
    WriteFile(file.native() + "-wal", "stale wal");
}

// 400 values of 200 characters make at least 80000 bytes, so the database spans many pages. The
// inner scope closes the store first, which folds the log into the file; halving it then leaves a
// good header over missing pages.
void Truncated(const fs::path& file) {
    {
        auto store = Store::Open(file.parent_path());
        for (int i = 0; i < 400; ++i)
            store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    fs::resize_file(file, fs::file_size(file) / 2);
}

// A sound SQLite database, but with somebody else's table in it.
void ForeignSchema(const fs::path& file) {
    auto db = Database::Open(file);
    ASSERT_TRUE(
        db->Exec("CREATE TABLE highscores(name TEXT, score INTEGER);"
                 "INSERT INTO highscores VALUES('someone', 42)"));
}

// Has the header marks set, so those can't give it away: its settings table has the columns name
// and data, where the store's rows are found by key and value.
void OurIdOtherColumns(const fs::path& file) {
    auto db = Database::Open(file);
    ASSERT_TRUE(
        db->Exec("PRAGMA application_id = 1146573652; PRAGMA user_version = 1;"
                 "CREATE TABLE settings(name TEXT, data BLOB)"));
}

class BadStoreFile : public StoreFileTest, public ::testing::WithParamInterface<BadFile> {};

// Every case must end the same way: the bad file is kept byte for byte under a dated name, the
// store works from an empty file, and a single error says where the old one went.
TEST_P(BadStoreFile, IsMovedAsideAndTheStoreStartsFresh) {
    GetParam().make(file);
    // Taken before the store opens, since the move has to preserve exactly these bytes.
    const std::string original = ReadFile(file);
    const bool hadWal = fs::exists(file.native() + "-wal");
    const std::string originalWal = hadWal ? ReadFile(file.native() + "-wal") : "";
    // Truncated opens a store of its own while making its file; whatever that logged must not
    // count below.
    log.Clear();

    {
        auto store = Store::Open(dir.path());
        EXPECT_EQ(store->file(), file);
        EXPECT_TRUE(store->All().empty());
        store->SetInt("currentMoney", 9);
        EXPECT_TRUE(store->Save());
    }
    const auto moved = MovedAside(dir.path());
    ASSERT_FALSE(moved.empty());
    // The database's own name ends with the date and time, eight digits and six, with nothing
    // after them.
    EXPECT_TRUE(
        std::regex_match(moved[0].native(), std::regex(R"(settings\.db\.corrupt-\d{8}-\d{6})")))
        << moved[0];
    EXPECT_EQ(ReadFile(dir.path() / moved[0]), original);
    if (hadWal) {
        EXPECT_EQ(ReadFile(dir.path() / (moved[0].native() + "-wal")), originalWal);
    }
    // All moved files share the database's new name as their prefix, so companions can still be
    // matched to it.
    for (const auto& m : moved) EXPECT_TRUE(m.native().starts_with(moved[0].native())) << m;
    // SQLite looks for a log by the database's name, so a stale one left here would sit beside the
    // new file as if it belonged to it.
    EXPECT_FALSE(fs::exists(file.native() + "-wal"));

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("moved it to " + (dir.path() / moved[0]).native()),
              std::string::npos)
        << lines[0].text;

    auto reopened = Store::Open(dir.path());
    EXPECT_EQ(reopened->GetInt("currentMoney"), 9);
    // The replacement file is accepted at the next open, so nothing more is moved.
    EXPECT_EQ(MovedAside(dir.path()).size(), moved.size());
}

// The last argument names each case after its maker; GoogleTest wants such names unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, BadStoreFile,
                         ::testing::Values(BadFile{"NotADatabase", NotADatabase},
                                           BadFile{"Truncated", Truncated},
                                           BadFile{"ForeignSchema", ForeignSchema},
                                           BadFile{"OurIdOtherColumns", OurIdOtherColumns}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFileTest, RepeatedBadFilesGetDistinctNames) {
    for (int i = 0; i < 3; ++i) {
        // The rounds can easily fall within one second, where date and time alone would give the
        // same name and one kept file could replace another.
        WriteFile(file, "not a database, take " + std::to_string(i) + std::string(600, '.'));
        Store::Open(dir.path());
    }
    EXPECT_EQ(MovedAside(dir.path()).size(), 3u);
}

TEST_F(StoreFileTest, AKilledProcessKeepsEverythingUpToItsLastSave) {
    ASSERT_NO_FATAL_FAILURE(SaveInAChildThenKillIt([&](std::unique_ptr<Store>& store) {
        store = Store::Open(dir.path());
        store->SetInt("currentMoney", 1234);
        store->SetFloat("totalTime", 0.1f);
        store->SetString("PlayerName", "Killed 💀");
        const bool saved = store->Save();
        // No destructor runs in a killed process, so this stays unsaved and 1234 is what must be
        // read back.
        store->SetInt("currentMoney", 999);  // never saved
        store->SetInt("unsaved", 1);
        return saved;
    }));
    // The save is still only in the write-ahead log: reopening must recover it from there.
    EXPECT_TRUE(fs::exists(file.native() + "-wal"));

    auto store = Store::Open(dir.path());
    EXPECT_EQ(store->GetInt("currentMoney"), 1234);
    EXPECT_EQ(store->GetFloat("totalTime"), 0.1f);
    EXPECT_EQ(store->GetString("PlayerName"), "Killed 💀");
    EXPECT_FALSE(store->HasKey("unsaved"));
    EXPECT_TRUE(MovedAside(dir.path()).empty());
    // Recovering the log after a kill is ordinary work and isn't reported.
    EXPECT_TRUE(log.Lines().empty());
}

// Another program holding the write lock, as the settings tool does while it writes.
class ForeignLock {
  public:
    // Holds a connection of its own and has the lock as soon as it is built, so the store must be
    // open by then.
    explicit ForeignLock(const fs::path& file) : db_(Database::Open(file)) { Take(); }
    // IMMEDIATE takes the write lock right away; a plain BEGIN would leave it free until the first
    // write.
    void Take() { EXPECT_TRUE(db_->Exec("BEGIN IMMEDIATE")); }
    void Release() { EXPECT_TRUE(db_->Exec("ROLLBACK")); }
    // Gives -1 when there is no row, so use it for values that can't be -1 themselves.
    int ReadInt(Sql sql) {
        Statement s = db_->Prepare(sql);
        return s.Step() == Statement::StepResult::Row ? s.ColumnInt(0) : -1;
    }

  private:
    std::unique_ptr<Database> db_;
};

// The steady clock isn't moved by changes to the system time, so the measured waits hold.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

TEST_F(StoreFileTest, ASaveUnderAForeignLockNeverWaitsKeepsItsChangesAndSaysSoOnce) {
    auto store = Store::Open(dir.path());
    ForeignLock other(file);
    const std::string locked = "Settings store " + file.native() + " is locked by another program";
    store->SetInt("currentMoney", 10);
    // Each of these waited for the lock before (2 s apiece); now none waits at all.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(store->Save());
    // A loose bound for slow machines, yet still less than a single wait of 2 s.
    EXPECT_LT(MillisecondsSince(start), 1000.0);
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("currentMoney"), 10);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.HasFragment(locked + "; keeping the changes and trying again at the next save"));

    other.Release();
    // The next save has to carry this change together with the 10 that was refused earlier.
    store->SetInt("totaloil", 3);
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingChanges());
    // Read over the other connection, so the answer comes from the file and not from the store's
    // memory.
    EXPECT_EQ(other.ReadInt("SELECT value FROM settings WHERE key = 'currentMoney'"), 10);
    EXPECT_EQ(other.ReadInt("SELECT value FROM settings WHERE key = 'totaloil'"), 3);

    // A new lock is a new stretch: said once more.
    other.Take();
    store->SetInt("currentMoney", 11);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
    // The successful save in between ended the first stretch, so two refusals add one line to the
    // one already there.
    EXPECT_EQ(log.Lines().size(), 2u);
    other.Release();
}

TEST_F(StoreFileTest, AQuitUnderAForeignLockWaitsItsBudgetOnceAndNamesWhatIsLost) {
    auto store = Store::Open(dir.path());
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Save());
    ForeignLock other(file);
    store->SetInt("totaloil", 4);
    store->SetString("PlayerName", "Ana");

    const auto start = std::chrono::steady_clock::now();
    // Returns false once 150 ms have gone by without the lock.
    EXPECT_FALSE(store->SaveBeforeQuit(std::chrono::milliseconds(150)));
    const double firstMs = MillisecondsSince(start);
    EXPECT_GE(firstMs, 100.0);  // it did wait for the lock
    // The budget is for the whole quit: a later call does not wait again.
    EXPECT_FALSE(store->SaveBeforeQuit(std::chrono::milliseconds(5000)));
    // Had the second call waited out its 5000 ms, this bound would be far exceeded.
    EXPECT_LT(MillisecondsSince(start), 2000.0);
    // The keys are listed in sorted order, not in the order they were set, and "kept" is missing
    // because it was saved before the lock.
    EXPECT_TRUE(log.HasError(
        "Settings could not be saved before quitting (database is locked); these changes are "
        "lost: PlayerName, totaloil"));
    // The usual message promises another try, which would be wrong during a quit.
    EXPECT_FALSE(log.HasFragment("trying again at the next save"));
    EXPECT_EQ(log.Lines().size(), 1u);

    // Released before the store goes: dropping it still saves, without waiting.
    other.Release();
    // The changes reported as lost are still pending, so the destructor can write them now that
    // the lock is free.
    store.reset();
    store = Store::Open(dir.path());
    EXPECT_EQ(store->GetInt("totaloil"), 4);
    EXPECT_EQ(store->GetString("PlayerName"), "Ana");
}

TEST_F(StoreFileTest, ASaveAfterABackgroundCheckpointSurvivesAKill) {
    ASSERT_NO_FATAL_FAILURE(SaveInAChildThenKillIt([&](std::unique_ptr<Store>& store) {
        store = Store::Open(dir.path());
        bool saved = true;
        // Enough one-key saves to fill the log past the checkpoint size several times.
        for (int i = 0; i < 3 * Checkpointer::kLogPages; ++i) {
            store->SetInt("counter", i);
            // &= makes one failed save stick without skipping the saves after it.
            saved &= store->Save();
        }
        const uint64_t done = store->Checkpoint();
        // The log is folded in, so the next save starts it over from its first frame.
        store->SetInt("afterCheckpoint", 7);
        store->SetString("PlayerName", "Still here");
        // Without a finished checkpoint the test would prove nothing, so a count of 0 is reported
        // to the parent as a failure, just like a failed save.
        saved = saved && done >= 1 && store->Save();
        store->SetInt("unsaved", 1);
        return saved;
    }));
    // The log was left longer than its frames, zeroed room for the saves to come: reading
    // it back stops where the frames do.
    ASSERT_TRUE(fs::exists(file.native() + "-wal"));
    EXPECT_GE(fs::file_size(file.native() + "-wal"), std::uintmax_t(LogRunway::kAhead));

    auto store = Store::Open(dir.path());
    // The loop counts from 0, so its last value is one less than the number of saves.
    EXPECT_EQ(store->GetInt("counter"), 3 * Checkpointer::kLogPages - 1);
    EXPECT_EQ(store->GetInt("afterCheckpoint"), 7);
    EXPECT_EQ(store->GetString("PlayerName"), "Still here");
    EXPECT_FALSE(store->HasKey("unsaved"));
    EXPECT_TRUE(MovedAside(dir.path()).empty());
    EXPECT_TRUE(log.Lines().empty());
}

// The log's index is mapped ahead when the store opens; a log long enough to need more
// than its first region is still read back whole after a kill.
TEST_F(StoreFileTest, SavesPastTheFirstRegionOfTheLogIndexSurviveAKill) {
    // A save that changes a row adds at least one frame to the log, so this many saves write more
    // frames than the first region has room for.
    constexpr int kSaves = LogIndexRoom::kFirstRegionFrames + 500;
    ASSERT_NO_FATAL_FAILURE(SaveInAChildThenKillIt([&](std::unique_ptr<Store>& store) {
        store = Store::Open(dir.path());
        bool saved = true;
        for (int i = 0; i < kSaves; ++i) {
            store->SetInt("counter", i);
            saved &= store->Save();
        }
        return saved;
    }));
    // RegionOf gives an index counted from 0, so one is added to get the number of regions up to
    // the longest log expected.
    const int regions = LogIndexRoom::RegionOf(Checkpointer::kMostLogPages) + 1;
    // The -shm file holds the log's index and stays behind after the kill, so its size shows how
    // much was mapped.
    EXPECT_GE(fs::file_size(file.native() + "-shm"),
              std::uintmax_t(regions) * LogIndexRoom::kRegionBytes);

    auto store = Store::Open(dir.path());
    EXPECT_EQ(store->GetInt("counter"), kSaves - 1);
    EXPECT_TRUE(MovedAside(dir.path()).empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoreFileTest, AnUnreachableFolderFallsBackToMemory) {
    WriteFile(dir.path() / "plain-file", "x");
    // No folder can be made beneath a plain file, so opening a database there has to fail.
    auto store = Store::Open(dir.path() / "plain-file" / "data");
    // An empty path is how the store shows that it lives in memory; setting, saving and reading
    // still work as usual.
    EXPECT_TRUE(store->file().empty());
    store->SetInt("currentMoney", 4);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->GetInt("currentMoney"), 4);
    EXPECT_TRUE(log.HasFragment("settings will not be kept after this run"));
    EXPECT_EQ(ReadFile(dir.path() / "plain-file"), "x");
}

}  // namespace
}  // namespace dw
