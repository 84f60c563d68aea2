/*
 * Sends each line to the console, the log file, a ring of recent lines in memory and the attached
 * sinks. Log::Write is the common path, and one mutex in LogState guards the loggers, the sink
 * list and writes to the ring. The ring itself lies outside LogState, so WriteRecentLinesTo can
 * read it with nothing but an atomic count.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

namespace dw {
namespace {

// The kept lines live in plain arrays outside any object, so a fatal-signal handler can
// read them whatever state the rest of the game is in. A torn line at the moment of a
// crash is acceptable in a crash report.
constexpr std::size_t kLineBytes = 512;
char gRecent[Log::kRecentLines][kLineBytes];
// Counts lines ever remembered, not slots in use; the next line goes to slot count % kRecentLines,
// so after 53 lines that is slot 3.
std::atomic<unsigned> gRecentCount{0};

// Built once by State(). A second instance would fail, because stderr_color_mt registers its name
// with spdlog and throws when it is taken.
struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    bool console = true;
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("dunewhirl");
    // Null while no log file is open.
    std::shared_ptr<spdlog::logger> file;
    LogState() { logger->set_pattern("[%H:%M:%S.%e] %^%l%$ %v"); }
};

// The caller must hold the state's mutex: the slot is chosen and the count raised in separate
// steps, so two callers at once could fill the same slot.
void Remember(LogLevel level, std::string_view line) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                            now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    const unsigned slot = gRecentCount.load(std::memory_order_relaxed) % Log::kRecentLines;
    char* out = gRecent[slot];
    int n = static_cast<int>(std::strftime(out, kLineBytes, "[%Y-%m-%d %H:%M:%S", &local));
    // The date takes 20 characters, and snprintf cuts the rest to fit with its terminator: an info
    // line keeps at most 480 bytes of text. The explicit length is needed because a string_view
    // need not end in a zero.
    n += std::snprintf(out + n, kLineBytes - n, ".%03d] %s %.*s", static_cast<int>(millis),
                       level == LogLevel::Error ? "error" : "info",
                       static_cast<int>(line.size()), line.data());
    // Raised after the text is in place; the release pairs with the readers' acquire, so whoever
    // sees the new count sees the line too.
    gRecentCount.fetch_add(1, std::memory_order_release);
}

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.console) {
        // The line is passed as an argument, not as the format, so braces in it are printed as
        // they are.
        if (level == LogLevel::Error)
            s.logger->error("{}", line);
        else
            s.logger->info("{}", line);
    }
    if (s.file) {
        if (level == LogLevel::Error)
            s.file->error("{}", line);
        else
            s.file->info("{}", line);
    }
    Remember(level, line);
    // Sinks run with the mutex held, so a sink must not call back into Log's locking methods.
    for (LogSink* sink : s.sinks) sink->Write(level, line);
}

bool Log::OpenFile(const std::filesystem::path& path, std::size_t maxBytes, std::size_t keep,
                   std::string_view header) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Lets go of the old file before the new one is opened, and leaves no file logger if opening
    // fails.
    s.file.reset();
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(),
                                                                            maxBytes, keep);
        // Constructed directly and not registered with spdlog, so the same name can be used at
        // every reopening.
        s.file = std::make_shared<spdlog::logger>("dunewhirl-file", std::move(sink));
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %l %v");
        // Every line reaches the disk at once: the file is what a player sends after a fault.
        s.file->flush_on(spdlog::level::info);
        if (!header.empty()) s.file->info("{}", header);
    } catch (const spdlog::spdlog_ex& e) {
        // Goes straight to the console logger, since Log::Error would try to take the mutex
        // already held here; it prints even with the console switched off.
        s.logger->error("log: cannot write the log file {}: {}", path.string(), e.what());
        return false;
    }
    return true;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.reset();
}

std::vector<std::string> Log::RecentLines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const unsigned count = gRecentCount.load(std::memory_order_acquire);
    const unsigned kept = std::min<unsigned>(count, kRecentLines);
    std::vector<std::string> lines;
    // With 53 lines counted, i runs from 3 to 52: slots 3 to 49, then 0 to 2.
    for (unsigned i = count - kept; i < count; ++i) lines.emplace_back(gRecent[i % kRecentLines]);
    return lines;
}

// Avoids State(), which could construct the loggers or lead to a mutex the interrupted thread
// holds. strnlen bounds the read if a slot is caught half written.
void Log::WriteRecentLinesTo(int fd) {
    const unsigned count = gRecentCount.load(std::memory_order_acquire);
    const unsigned kept = count < unsigned(kRecentLines) ? count : unsigned(kRecentLines);
    for (unsigned i = count - kept; i < count; ++i) {
        const char* line = gRecent[i % kRecentLines];
        [[maybe_unused]] ssize_t a = ::write(fd, line, ::strnlen(line, kLineBytes));
        [[maybe_unused]] ssize_t b = ::write(fd, "\n", 1);
    }
}

void Log::AddSink(LogSink* sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Drops every copy of a sink added more than once. Taking the mutex waits out a Write in
    // progress, so the sink is no longer in use on return.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::SetConsole(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

}  // namespace dw
