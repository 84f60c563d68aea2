#include "platform/store/LogRunway.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace dw {

LogRunway::LogRunway(std::filesystem::path log, std::int64_t frameBytes)
    : log_(std::move(log)), frameBytes_(frameBytes) {}

LogRunway::~LogRunway() {
    if (fd_ >= 0) close(fd_);
}

void LogRunway::Extend(std::int64_t frames) {
    if (unsupported_ || frameBytes_ <= 0) return;
    // SQLite makes the file at its connection's first read and removes it only when the
    // last connection closes, after this is gone; never created here.
    if (fd_ < 0) fd_ = open(log_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) return;
    struct stat info {};
    if (fstat(fd_, &info) != 0) return;
    const std::int64_t want = EndOf(frames) + kAhead;
    // Small steps: each holds the file's lock, which the next save's append waits for.
    for (std::int64_t at = info.st_size; at < want; at += kStep) {
        if (fallocate(fd_, 0, at, kStep) != 0) {
            unsupported_ = true;
            return;
        }
        // Reading the new room, which holds no data yet, fills the page cache with it.
        posix_fadvise(fd_, at, kStep, POSIX_FADV_WILLNEED);
    }
}

}  // namespace dw
