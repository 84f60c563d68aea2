/*
 * Reads a script into memory through a single descriptor: open, check what was opened, then read
 * up to a fixed limit. The type and size are asked of the descriptor, not the path, so they
 * describe the very file that is read. A failure at any step fills `error` and returns nullopt.
 */
#include "app/ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dw {
namespace {

// Closes the descriptor on each return path of the reader. Copying is off because two owners would
// close the same number twice.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::optional<std::string> ReadScriptFile(const std::filesystem::path& file, std::string* error) {
    const std::string name = file.native();
    auto cannotRead = [&](int err) {
        *error = "cannot read script " + name + ": " + std::strerror(err);
        return std::nullopt;
    };
    // Non-blocking, so that opening a pipe with no writer does not hang before the check.
    Fd fd(open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return cannotRead(errno);
    struct stat info {};
    if (fstat(fd.get(), &info) != 0) return cannotRead(errno);
    if (!S_ISREG(info.st_mode)) {
        *error = "script " + name + " is not a regular file";
        return std::nullopt;
    }
    auto tooBig = [&] {
        *error = "script " + name + " is over 1 MiB";
        return std::nullopt;
    };
    // Refuses an oversized file before the buffer is allocated.
    if (static_cast<std::size_t>(info.st_size) > kMaxScriptBytes) return tooBig();

    // Read one byte past the limit: a file that grew since fstat is still caught.
    std::string text(kMaxScriptBytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0) {
            // A signal interrupted the read before any data came, so it is tried again.
            if (errno == EINTR) continue;
            return cannotRead(errno);
        }
        if (n == 0) break;
        // A read may return fewer bytes than asked for, so the loop goes on until end of file or a
        // full buffer.
        got += static_cast<std::size_t>(n);
    }
    if (got > kMaxScriptBytes) return tooBig();
    text.resize(got);
    return text;
}

}  // namespace dw
