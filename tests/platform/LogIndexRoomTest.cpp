#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/Database.h"
#include "platform/store/LogIndexRoom.h"
#include "support/TempDir.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

long MinorFaultsOfThisThread() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

TEST(LogIndexRoom, FramesFillTheFirstRegionAndThenOneRegionPer4096) {
    struct Case {
        std::int64_t frame;
        int region;
    };
    const Case cases[] = {{1, 0}, {4062, 0}, {4063, 1}, {4062 + 4096, 1}, {4063 + 4096, 2}};
    for (const Case& c : cases) EXPECT_EQ(LogIndexRoom::RegionOf(c.frame), c.region) << c.frame;
}

// One writer, one connection that maps ahead (as the background thread's does), and a log
// that never checkpoints: the commit whose frame is the first of region 1 then takes no
// page faults for the region, and what it wrote reads back through the index.
TEST(LogIndexRoom, ACommitReachingAMappedRegionTakesNoFaultsForIt) {
    test::TempDir dir;
    const fs::path file = dir.path() / "settings.db";
    auto writer = Database::Open(file);
    ASSERT_TRUE(writer->Exec(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = OFF; PRAGMA wal_autocheckpoint = 0;"
        "CREATE TABLE t(k INTEGER PRIMARY KEY, v INTEGER); INSERT INTO t VALUES(1, 0)"));
    auto other = Database::Open(file);
    ASSERT_TRUE(other->Exec("SELECT count(*) FROM t"));  // opens the log and its index
    LogIndexRoom room(*other);
    room.Extend(0);
    ASSERT_EQ(room.ready(), 2);
    EXPECT_GE(fs::file_size(file.native() + "-shm"), std::uintmax_t(2 * LogIndexRoom::kRegionBytes));

    Statement update = writer->Prepare("UPDATE t SET v = ?1 WHERE k = 1");
    const auto frames = [&] {
        return (std::int64_t(fs::file_size(file.native() + "-wal")) - 32) / (4096 + 24);
    };
    int value = 0;
    while (frames() < LogIndexRoom::kFirstRegionFrames) {
        update.Reset();
        ASSERT_TRUE(update.Bind(1, ++value).Run());
    }
    ASSERT_EQ(frames(), LogIndexRoom::kFirstRegionFrames);
    update.Reset();
    update.Bind(1, ++value);
    const long before = MinorFaultsOfThisThread();
    ASSERT_TRUE(update.Run());
    const long faults = MinorFaultsOfThisThread() - before;
    ASSERT_EQ(LogIndexRoom::RegionOf(frames()), 1);
    EXPECT_LT(faults, LogIndexRoom::kRegionBytes / sysconf(_SC_PAGESIZE));

    Statement read = other->Prepare("SELECT v FROM t WHERE k = 1");
    ASSERT_EQ(read.Step(), Statement::StepResult::Row);
    EXPECT_EQ(read.ColumnInt(0), value);
}

}  // namespace
}  // namespace dw
