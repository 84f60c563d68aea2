#pragma once
// Maps the log's index (the "-shm" file) ahead of the log. SQLite keeps one 32 KB region
// of the index per 4,096 frames and maps the next one only when a commit's frame first
// needs it: that commit then takes a page fault for every page of the fresh region, a
// fifth of a millisecond on the main thread. Connections of one process share the
// mapping, so a region mapped and written to here costs the writer's commits nothing.

#include <cstdint>

struct sqlite3_file;

namespace dw {

class Database;

class LogIndexRoom {
  public:
    static constexpr int kRegionBytes = 32 * 1024;
    /// Frames indexed per region; the first region also holds the index's header, so
    /// it has room for 34 frames fewer.
    static constexpr std::int64_t kRegionFrames = 4096;
    static constexpr std::int64_t kFirstRegionFrames = kRegionFrames - 34;

    /// The region holding frame `frame` (numbered from 1, as SQLite does).
    static int RegionOf(std::int64_t frame) {
        return static_cast<int>((frame + kRegionFrames - kFirstRegionFrames - 1) / kRegionFrames);
    }

    /// `db` is a connection in WAL mode that has read the database (so its index is
    /// open); it must outlive this.
    explicit LogIndexRoom(Database& db);

    /// Maps every region up to the one that frame `frames` + kRegionFrames falls in and
    /// writes to each of its pages, so the writer finds them mapped and writable. The
    /// first region is left alone: the log's first frame maps it. Gives up for good when
    /// SQLite refuses.
    void Extend(std::int64_t frames);

    /// Regions mapped and written to so far.
    int ready() const { return ready_; }

  private:
    sqlite3_file* file_ = nullptr;
    int ready_ = 1;
};

}  // namespace dw
