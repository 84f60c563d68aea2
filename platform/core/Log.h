#pragma once
// The engine log: ordinary and error lines, written to the console through spdlog,
// to the log file once one is opened, and to any attached sinks. The last lines are
// also kept in memory for a crash report.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

enum class LogLevel { Info, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log {
public:
    /// Ordinary diagnostic line.
    static void Info(std::string_view line);
    /// Error-level line.
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    /// Sinks are not owned; remove a sink before it is destroyed.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    /// Console output on or off (tests and tools keep stdout clean).
    static void SetConsole(bool on);

    /// Also writes every line, with date and time, to `path` (its folder is made). When a
    /// line would take the file past `maxBytes` the file becomes `name.1.ext`, older ones
    /// shift up to `name.<keep>.ext` and the oldest is dropped. False (and a console
    /// error) when the file cannot be opened. Replaces any file opened before. A
    /// non-empty `header` is written to the file alone (which build wrote what follows).
    static bool OpenFile(const std::filesystem::path& path, std::size_t maxBytes,
                         std::size_t keep, std::string_view header = {});
    static void CloseFile();

    /// How many of the latest lines are kept for a crash report.
    static constexpr int kRecentLines = 50;
    /// The kept lines, oldest first, as written to the file.
    static std::vector<std::string> RecentLines();
    /// Writes the kept lines to `fd`, oldest first, one per line, without taking a lock
    /// or allocating: the one call a fatal-signal handler may make.
    static void WriteRecentLinesTo(int fd);
};

}  // namespace dw
