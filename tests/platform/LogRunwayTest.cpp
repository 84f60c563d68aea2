#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/store/Checkpointer.h"
#include "platform/store/LogRunway.h"
#include "support/TempDir.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogRunway, AddsZeroedRoomPastTheFramesAndNeverTouchesWhatIsThere) {
    test::TempDir dir;
    const fs::path log = dir.path() / "settings.db-wal";
    const std::string frames(32 + 3 * 4120 + 7, 'f');  // a little past three frames' end
    std::ofstream(log, std::ios::binary) << frames;
    LogRunway runway(log, 4120);
    runway.Extend(3);
    const std::string grown = ReadFile(log);
    ASSERT_GE(std::int64_t(grown.size()), runway.EndOf(3) + LogRunway::kAhead);
    EXPECT_EQ(grown.substr(0, frames.size()), frames);
    EXPECT_EQ(grown.find_first_not_of('\0', frames.size()), std::string::npos);
    // Fewer frames (a log that started over) or as many: the file stays as it is.
    runway.Extend(0);
    runway.Extend(3);
    EXPECT_EQ(ReadFile(log), grown);
    // More frames than the room covers: it grows again.
    runway.Extend(4000);
    EXPECT_GE(std::int64_t(fs::file_size(log)), runway.EndOf(4000) + LogRunway::kAhead);
}

TEST(LogRunway, AMissingLogIsNotMade) {
    test::TempDir dir;
    LogRunway runway(dir.path() / "settings.db-wal", 4120);
    runway.Extend(10);
    EXPECT_FALSE(fs::exists(dir.path() / "settings.db-wal"));
}

TEST(Checkpointer, WaitsForAPauseInTheSavesUnlessTheLogIsHuge) {
    struct Case {
        int logPages;
        milliseconds sinceLastSave;
        bool due;
    };
    const Case cases[] = {
        {Checkpointer::kLogPages, milliseconds(0), false},
        {Checkpointer::kLogPages, Checkpointer::kQuiet - milliseconds(1), false},
        {Checkpointer::kLogPages, Checkpointer::kQuiet, true},
        {Checkpointer::kLogPages, milliseconds(60'000), true},
        {Checkpointer::kMostLogPages - 1, milliseconds(0), false},
        {Checkpointer::kMostLogPages, milliseconds(0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Checkpointer::Due(c.logPages, c.sinceLastSave), c.due)
            << c.logPages << " pages, " << c.sinceLastSave.count() << " ms";
}

}  // namespace
}  // namespace dw
