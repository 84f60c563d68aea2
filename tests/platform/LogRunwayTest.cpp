/*
 * Checks, on real files in a temporary directory, that the log gets zeroed room past its frames,
 * that this room is held in the page cache, and that neither costs a byte already written. The
 * frame size of 4120 is a 4096-byte page with its 24-byte header, after a 32-byte header for the
 * log. The last test needs no file: it asks the checkpoint rule directly, on both sides of its
 * limits.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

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
    // 12399 bytes: the 7 past the third frame stand for a fourth one begun, and they have to
    // survive as well.
    const std::string frames(32 + 3 * 4120 + 7, 'f');  // a little past three frames' end
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the runway looks at it.
    std::ofstream(log, std::ios::binary) << frames;
    LogRunway runway(log, 4120);
    runway.Extend(3);
    const std::string grown = ReadFile(log);
    ASSERT_GE(std::int64_t(grown.size()), runway.EndOf(3) + LogRunway::kAhead);
    EXPECT_EQ(grown.substr(0, frames.size()), frames);
    // Searching from the old end finds no byte other than zero, so all that was added is blank.
    EXPECT_EQ(grown.find_first_not_of('\0', frames.size()), std::string::npos);
    // Fewer frames (a log that started over) or as many: the file stays as it is.
    runway.Extend(0);
    runway.Extend(3);
    // Compares contents and not just size, so a rewrite or a cut would show too.
    EXPECT_EQ(ReadFile(log), grown);
    // More frames than the room covers: it grows again.
    runway.Extend(4000);
    EXPECT_GE(std::int64_t(fs::file_size(log)), runway.EndOf(4000) + LogRunway::kAhead);
}

// Pages of [from, from + bytes) of the file that are in the page cache, and how many
// pages that is.
std::pair<std::int64_t, std::int64_t> Cached(const fs::path& file, std::int64_t from,
                                             std::int64_t bytes) {
    const std::int64_t page = sysconf(_SC_PAGESIZE);
    const int fd = open(file.c_str(), O_RDONLY);
    // mmap takes only offsets that are whole pages, so the start is rounded down and the length
    // grows to match: with 4096-byte pages, 12392 becomes 12288 and 104 bytes are added.
    const std::int64_t start = from / page * page, length = from + bytes - start;
    void* map = mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, start);
    close(fd);
    // -1 of 0 pages can never compare equal, so a failed mapping fails the test instead of passing
    // as fully cached.
    if (map == MAP_FAILED) return {-1, 0};
    std::vector<unsigned char> in((length + page - 1) / page);
    // Asks the kernel which pages are resident without touching them; reading them through the map
    // would bring them in and spoil the answer.
    mincore(map, length, in.data());
    munmap(map, length);
    std::int64_t cached = 0;
    // Only the lowest bit of each byte is defined; the others must be masked off.
    for (unsigned char c : in) cached += c & 1;
    return {cached, std::int64_t(in.size())};
}

TEST(LogRunway, KeepsTheRoomInThePageCache) {
    test::TempDir dir;
    const fs::path log = dir.path() / "settings.db-wal";
    std::ofstream(log, std::ios::binary) << std::string(32 + 3 * 4120, 'f');
    LogRunway runway(log, 4120);
    runway.Extend(3);
    auto [cached, pages] = Cached(log, runway.EndOf(3), LogRunway::kAhead);
    EXPECT_EQ(cached, pages);
    // The kernel drops pages nobody used for a while; a refresh reads them back.
    const int fd = open(log.c_str(), O_RDONLY);
    // Offset 0 with length 0 means the whole file.
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
    runway.Refresh(3);
    std::tie(cached, pages) = Cached(log, runway.EndOf(3), LogRunway::kAhead);
    EXPECT_EQ(cached, pages);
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
    // With kLogPages in the log, the answer turns at exactly kQuiet: one millisecond less is still
    // too soon. With no pause at all it turns at exactly kMostLogPages, one page less being not
    // enough.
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
