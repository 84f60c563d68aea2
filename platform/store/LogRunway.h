#pragma once
// Keeps the write-ahead log's file longer than its frames, with the room ahead already
// allocated and in the page cache. A save that appends to the log then writes into pages
// that exist; one that grows the file makes the kernel find fresh pages, and every few
// megabytes that refill takes a third to two thirds of a millisecond on the main thread.
// SQLite reads a log only up to its first frame that does not belong (a zeroed one
// never does), so the room changes nothing about what the log holds.

#include <cstdint>
#include <filesystem>

namespace dw {

class LogRunway {
  public:
    /// Room kept ahead of the last frame, and how much is added at once when it runs short.
    static constexpr std::int64_t kAhead = 8 << 20;
    static constexpr std::int64_t kStep = 256 << 10;

    /// `log` is the database's "-wal" file; `frameBytes` a frame's size (page plus header).
    LogRunway(std::filesystem::path log, std::int64_t frameBytes);
    ~LogRunway();
    LogRunway(const LogRunway&) = delete;
    LogRunway& operator=(const LogRunway&) = delete;

    /// Makes room for kAhead bytes past `frames` frames, if the file has less. Only ever
    /// adds to the file's end (fallocate never writes over data), so it may run while
    /// another connection appends. Gives up for good where the file system cannot.
    void Extend(std::int64_t frames);

    /// Where the log's frames end, for `frames` frames.
    std::int64_t EndOf(std::int64_t frames) const { return kHeaderBytes + frames * frameBytes_; }

  private:
    static constexpr std::int64_t kHeaderBytes = 32;
    std::filesystem::path log_;
    std::int64_t frameBytes_;
    int fd_ = -1;
    bool unsupported_ = false;
};

}  // namespace dw
