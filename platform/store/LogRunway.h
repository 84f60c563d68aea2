#pragma once
// Keeps the write-ahead log's file longer than its frames, with the room ahead in the
// page cache. A save that appends to the log then writes into pages that exist; one that
// grows the file makes the kernel find fresh pages, which now and then takes half a
// millisecond on the main thread. The room is made without holding the file's lock for
// long: a save appending meanwhile would wait for it. SQLite reads a log only up to its
// first frame that does not belong (a zeroed one never does), so the room changes
// nothing about what the log holds.

#include <cstdint>
#include <filesystem>

namespace dw {

class LogRunway {
  public:
    /// Room kept ahead of the last frame.
    static constexpr std::int64_t kAhead = 8 << 20;

    /// `log` is the database's "-wal" file; `frameBytes` a frame's size (page plus header).
    LogRunway(std::filesystem::path log, std::int64_t frameBytes);
    ~LogRunway();
    LogRunway(const LogRunway&) = delete;
    LogRunway& operator=(const LogRunway&) = delete;

    /// Makes room for kAhead bytes past `frames` frames, if the file has less, and puts
    /// what is new of it in the page cache. Never writes over data, so it may run while
    /// another connection appends. Gives up for good where the file system cannot.
    void Extend(std::int64_t frames);
    /// As Extend, and puts the whole room in the page cache again.
    void Refresh(std::int64_t frames);

    /// Where the log's frames end, for `frames` frames.
    std::int64_t EndOf(std::int64_t frames) const { return kHeaderBytes + frames * frameBytes_; }

  private:
    static constexpr std::int64_t kHeaderBytes = 32;
    // The most a read-ahead request is sure to read at once.
    static constexpr std::int64_t kReadStep = 128 << 10;
    void Make(std::int64_t frames, bool all);
    std::filesystem::path log_;
    std::int64_t frameBytes_;
    int fd_ = -1;
    bool broken_ = false;
    std::int64_t frames_ = 0;  // at the last call
    std::int64_t cached_ = 0;  // where the room read into the page cache ends
};

}  // namespace dw
