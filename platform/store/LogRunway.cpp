#include "platform/store/LogRunway.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace dw {

LogRunway::LogRunway(std::filesystem::path log, std::int64_t frameBytes)
    : log_(std::move(log)), frameBytes_(frameBytes) {}

LogRunway::~LogRunway() {
    if (fd_ >= 0) close(fd_);
}

void LogRunway::Extend(std::int64_t frames) {
    Make(frames, false);
}

void LogRunway::Refresh(std::int64_t frames) {
    Make(frames, true);
}

void LogRunway::Make(std::int64_t frames, bool all) {
    if (broken_ || frameBytes_ <= 0) return;
    // SQLite makes the file at its connection's first read and removes it only when the
    // last connection closes, after this is gone; never created here.
    if (fd_ < 0) fd_ = open(log_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) return;
    struct stat info {};
    if (fstat(fd_, &info) != 0) return;
    const std::int64_t from = EndOf(frames), to = from + kAhead;
    if (info.st_size < to) {
        // Only the length, with one block at the far end: allocating never writes over
        // what is there, and the room before that block stays a hole, so while it holds
        // the file's lock the file system finds one free block instead of thousands (and
        // may read its free-space maps from disk for them).
        if (fallocate(fd_, 0, to - 1, 1) != 0) {
            broken_ = true;
            return;
        }
    }
    // A log that started over is written from its beginning again.
    if (frames < frames_) cached_ = 0;
    frames_ = frames;
    // Reading the room (zeros, from no disk) puts it in the page cache without holding
    // the file's lock. Pages nobody touches for a while may be dropped again, so the whole
    // room is read again now and then; reading what is cached costs next to nothing.
    for (std::int64_t at = all ? from : std::max(from, cached_); at < to; at += kReadStep)
        posix_fadvise(fd_, at, std::min(kReadStep, to - at), POSIX_FADV_WILLNEED);
    cached_ = to;
}

}  // namespace dw
