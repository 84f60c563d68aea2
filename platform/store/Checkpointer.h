#pragma once
// Folds the settings file's write-ahead log back into the database on a thread of its
// own. SQLite would otherwise do it inside the commit that fills the log, a stall of
// several milliseconds on the main thread every thousand saves or so. The thread waits
// for a pause in the saves: its sync of the log writes back the very pages the next save
// appends to, and that save would wait for the disk (milliseconds) to lock them.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/store/Database.h"
#include "platform/store/LogIndexRoom.h"
#include "platform/store/LogRunway.h"

namespace dw {

class Checkpointer {
  public:
    /// Log size, in pages, from which a commit asks for a checkpoint (SQLite's own default).
    static constexpr int kLogPages = 1000;
    /// A checkpoint waits until no save has come for this long...
    static constexpr std::chrono::milliseconds kQuiet{100};
    /// ...unless the log has grown to this many pages (64 MiB): a writer that never rests
    /// still has its log folded in, paying the stalls.
    static constexpr int kMostLogPages = 16 * 1024;

    /// Whether an asked-for checkpoint runs now, given the log's size in pages and the
    /// time since the last save.
    static bool Due(int logPages, std::chrono::nanoseconds sinceLastSave) {
        return sinceLastSave >= kQuiet || logPages >= kMostLogPages;
    }

    /// Takes over the checkpoints of `writer`: its commits from now on only raise a flag
    /// that the thread looks at a few times a second, and the thread checkpoints through a
    /// connection of its own. `writer` must outlive the Checkpointer. Null when the file
    /// cannot be opened a second time (the writer then keeps checkpointing by itself).
    static std::unique_ptr<Checkpointer> Start(Database& writer);

    /// Stops the thread (a checkpoint under way finishes first) and gives the checkpoints
    /// back to the writer.
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    /// Runs a checkpoint on the thread (making the log's room first) and waits for it;
    /// returns how many checkpoints have folded the whole log into the database since the
    /// start. For tests and tools.
    uint64_t RunNow();

  private:
    // Each frame of the log: the page and a header of 24 bytes.
    static constexpr int64_t kFrameHeaderBytes = 24;
    Checkpointer(Database& writer, std::unique_ptr<Database> own, int64_t frameBytes);
    void Loop();
    // Room ahead of the log's end, in the log and in its index.
    void MakeRoom();
    // True when the whole log went into the database.
    bool CheckpointOnce();
    static int OnCommit(void* self, sqlite3* db, const char* schema, int pages);

    Database& writer_;
    std::unique_ptr<Database> own_;
    LogRunway runway_;  // the thread's only
    LogIndexRoom index_;  // the thread's only
    std::chrono::steady_clock::time_point refreshed_{};  // the thread's only
    // The commit hook only sets this: waking the thread from inside a save could make the
    // save wait for the scheduler.
    std::atomic<bool> wanted_{false};
    // Log size in pages and steady-clock time of the latest commit, written by the writer.
    std::atomic<int> logPages_{0};
    std::atomic<std::int64_t> lastCommitNs_{0};
    int requestedAt_ = 0;  // log size at the last request; the writer's thread only
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    uint64_t asked_ = 0, answered_ = 0, completed_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace dw
