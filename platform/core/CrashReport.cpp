/*
 * Writes a report when a fatal signal arrives, and at a later start moves an earlier report aside.
 * InstallCrashReport fills the path and build buffers before it installs OnFatalSignal, which
 * reads them. TakeEarlierCrashReport renames the old file because the handler truncates whatever
 * is at its path.
 */
#include "platform/core/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"

namespace dw {
namespace {

// Everything the handler needs is prepared beforehand in fixed buffers: inside a signal
// handler only async-signal-safe calls (open, write, close, backtrace_symbols_fd) are made.
char gPath[4096];
char gBuild[1024];
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Static because the kernel keeps using this memory as the handler's stack after
// InstallCrashReport returns.
alignas(16) char gAltStack[64 * 1024];

void Put(int fd, const char* text) {
    [[maybe_unused]] ssize_t n = ::write(fd, text, std::strlen(text));
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV (segmentation fault)";
        case SIGBUS: return "SIGBUS (bus error)";
        case SIGFPE: return "SIGFPE (arithmetic fault)";
        case SIGILL: return "SIGILL (illegal instruction)";
        case SIGABRT: return "SIGABRT (abort)";
        default: return "unknown";
    }
}

void PutNumber(int fd, int value) {
    char digits[16];
    int n = 0;
    // Negating as unsigned also works for the lowest int, whose positive value does not fit an
    // int.
    unsigned v = value < 0 ? 0u - unsigned(value) : unsigned(value);
    // Digits come out last first, so 139 is stored as 9, 3, 1 and turned round below. Testing
    // after the step gives zero its one digit.
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v && n < 15);
    if (value < 0) digits[n++] = '-';
    char out[16];
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    out[n] = '\0';
    Put(fd, out);
}

extern "C" void OnFatalSignal(int sig) {
    const int fd = ::open(gPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        Put(fd, "Dunewhirl crash report\nsignal: ");
        PutNumber(fd, sig);
        Put(fd, " ");
        Put(fd, SignalName(sig));
        Put(fd, "\nbuild: ");
        Put(fd, gBuild);
        Put(fd, "\n\nbacktrace:\n");
        void* frames[64];
        const int depth = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, depth, fd);
        Put(fd, "\nlast log lines:\n");
        Log::WriteRecentLinesTo(fd);
        ::close(fd);
    }
    // The handler was installed to run once: the signal now does what it always does.
    ::raise(sig);
}

void Copy(char* to, std::size_t size, std::string_view from) {
    // Longer text is cut to leave room for the terminating zero: gBuild keeps at most 1023 bytes.
    const std::size_t n = std::min(size - 1, from.size());
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

}  // namespace

void InstallCrashReport(const std::filesystem::path& path, std::string_view build) {
    Copy(gPath, sizeof gPath, path.string());
    Copy(gBuild, sizeof gBuild, build);
    // backtrace() loads its unwinder on first use, which allocates: do that now, not in
    // the handler.
    void* warm[1];
    ::backtrace(warm, 1);
    // A stack overflow leaves no stack to run the handler on.
    stack_t alt{};
    alt.ss_sp = gAltStack;
    alt.ss_size = sizeof gAltStack;
    ::sigaltstack(&alt, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    // SA_RESETHAND restores the default action as the handler starts, and SA_NODEFER leaves the
    // signal unblocked, so the closing raise ends the process at once. A second fault of the same
    // kind while reporting ends it too instead of looping. SA_ONSTACK selects the alternate stack
    // set above.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
}

std::optional<std::filesystem::path> TakeEarlierCrashReport(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    struct stat info {};
    // The file's last change stands for the time of the crash; if it cannot be read, the present
    // time is used.
    const std::time_t when = ::stat(path.c_str(), &info) == 0 ? info.st_mtime : std::time(nullptr);
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &local);
    std::filesystem::path kept = path.parent_path() /
                                 (path.stem().string() + stamp + path.extension().string());
    // Renaming would replace an existing file, so a second report with the same stamp gets -2, the
    // next -3, until a name is free.
    for (int n = 2; std::filesystem::exists(kept, ec); ++n)
        kept = path.parent_path() / (path.stem().string() + stamp + "-" + std::to_string(n) +
                                     path.extension().string());
    std::filesystem::rename(path, kept, ec);
    // After a failed move the report is still in its old place, so that path is returned.
    if (ec) return path;
    return kept;
}

}  // namespace dw
