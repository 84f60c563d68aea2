#include "platform/store/Checkpointer.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

namespace dw {
namespace {

// How often the thread looks for a request. A full log waits at most this long, which
// costs nothing: the log only grows meanwhile.
constexpr auto kPoll = std::chrono::milliseconds(50);
// While saves keep coming the log's room is looked at this often: a writer saving back to
// back fills about a megabyte and a half of log in that time.
constexpr auto kBusyPoll = std::chrono::milliseconds(5);
// The kernel may drop cached pages nobody has touched for a minute or so; the log's room
// is read back well before a save would find it gone.
constexpr auto kRefresh = std::chrono::seconds(1);

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::unique_ptr<Checkpointer> Checkpointer::Start(Database& writer) {
    if (writer.file().empty()) return nullptr;
    auto own = Database::Open(writer.file());
    if (!own) return nullptr;
    // Only the writer's close may fold the log away for good, after this one is gone.
    own->SetCheckpointOnClose(false);
    // A connection only opens the log once it has read the database; until then a
    // checkpoint through it does nothing.
    Statement mode = own->Prepare("PRAGMA journal_mode");
    if (!mode.Valid() || mode.Step() != Statement::StepResult::Row || mode.ColumnText(0) != "wal")
        return nullptr;
    mode = {};
    // The checkpoints sync the log before copying it and the database after, exactly as
    // the writer's own would with synchronous=NORMAL.
    if (!own->Exec("PRAGMA synchronous = NORMAL")) return nullptr;
    own->SetBusyTimeout(0);
    Statement size = own->Prepare("PRAGMA page_size");
    if (!size.Valid() || size.Step() != Statement::StepResult::Row) return nullptr;
    const int64_t frameBytes = size.ColumnInt64(0) + kFrameHeaderBytes;
    size = {};
    return std::unique_ptr<Checkpointer>(new Checkpointer(writer, std::move(own), frameBytes));
}

Checkpointer::Checkpointer(Database& writer, std::unique_ptr<Database> own, int64_t frameBytes)
    : writer_(writer),
      own_(std::move(own)),
      runway_(writer.file().native() + "-wal", frameBytes),
      index_(*own_) {
    // Mapping a region holds the index's lock that every commit takes, for a tenth of a
    // millisecond or more; mapped here, while the store opens, no save meets it until the
    // log outgrows the size that forces a checkpoint.
    index_.Extend(kMostLogPages);
    thread_ = std::thread([this] { Loop(); });
    // Replaces SQLite's automatic checkpoint, which is itself a commit hook.
    sqlite3_wal_hook(writer_.handle(), &Checkpointer::OnCommit, this);
    // With synchronous=NORMAL the writer syncs nothing at commit but the log's header
    // whenever the log starts over, a stall of half a millisecond or more on the main
    // thread. The header only has to be on disk before frames behind it are copied into
    // the database, and every checkpoint here syncs the whole log before it copies, so the
    // writer can leave it to the page cache (where a killed process cannot lose it).
    writer_.Exec("PRAGMA synchronous = OFF");
}

Checkpointer::~Checkpointer() {
    // The writer checkpoints by itself again, the last time as it closes: with syncs.
    writer_.Exec("PRAGMA synchronous = NORMAL");
    sqlite3_wal_autocheckpoint(writer_.handle(), kLogPages);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

int Checkpointer::OnCommit(void* self, sqlite3*, const char*, int pages) {
    // Once per kLogPages of new log: a writer that outruns the checkpoints must not keep
    // the thread syncing back to back, each sync slowing the writer's own appends.
    auto& c = *static_cast<Checkpointer*>(self);
    c.logPages_.store(pages, std::memory_order_relaxed);
    c.lastCommitNs_.store(NowNs(), std::memory_order_relaxed);
    if (pages < c.requestedAt_) c.requestedAt_ = 0;  // the log started over
    if (pages >= c.requestedAt_ + kLogPages) {
        c.requestedAt_ = pages;
        c.wanted_.store(true, std::memory_order_relaxed);
    }
    return SQLITE_OK;
}

uint64_t Checkpointer::RunNow() {
    std::unique_lock lock(mutex_);
    const uint64_t ticket = ++asked_;
    wake_.notify_one();
    done_.wait(lock, [&] { return answered_ >= ticket || stop_; });
    return completed_;
}

void Checkpointer::MakeRoom() {
    const int pages = logPages_.load(std::memory_order_relaxed);
    const auto now = std::chrono::steady_clock::now();
    if (now - refreshed_ >= kRefresh) {
        refreshed_ = now;
        runway_.Refresh(pages);
    } else {
        runway_.Extend(pages);
    }
    index_.Extend(pages);
}

bool Checkpointer::CheckpointOnce() {
    // Passive: copies what it can without waiting for the writer or for readers, so the
    // main thread's saves never wait for it either.
    int logPages = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(own_->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                             &logPages, &copied);
    return rc == SQLITE_OK && logPages >= 0 && copied == logPages;
}

void Checkpointer::Loop() {
    // Below the main thread, so that waking up never takes its core in the middle of a
    // frame. Failing to lower it only costs that.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    bool unfinished = false;  // the last checkpoint left part of the log: try again
    int seenPages = -1;
    // The room is made first, before the game's first saves reach the end of the log.
    MakeRoom();
    std::unique_lock lock(mutex_);
    while (!stop_) {
        const int pages = logPages_.load(std::memory_order_relaxed);
        const bool growing = pages != seenPages;
        seenPages = pages;
        wake_.wait_for(lock, growing ? kBusyPoll : kPoll,
                       [&] { return stop_ || asked_ > answered_; });
        if (stop_) break;
        const uint64_t asked = asked_;
        lock.unlock();
        MakeRoom();
        lock.lock();
        if (asked == answered_) {
            if (!wanted_.load(std::memory_order_relaxed) && !unfinished) continue;
            const std::chrono::nanoseconds since(
                NowNs() - lastCommitNs_.load(std::memory_order_relaxed));
            if (!Due(logPages_.load(std::memory_order_relaxed), since)) continue;
        }
        wanted_.store(false, std::memory_order_relaxed);
        lock.unlock();
        const bool folded = CheckpointOnce();
        lock.lock();
        unfinished = !folded;
        if (folded) ++completed_;
        answered_ = asked;
        done_.notify_all();
    }
    done_.notify_all();
}

}  // namespace dw
