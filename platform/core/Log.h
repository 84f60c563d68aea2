#pragma once
// The engine log: ordinary and error lines, written to the console through spdlog
// and to any attached sinks (tests capture lines with CapturingLogSink).

#include <mutex>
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
};

/// Records every line written while it lives. Safe to use from several threads.
class CapturingLogSink : public LogSink {
public:
    CapturingLogSink();
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void Write(LogLevel level, std::string_view line) override;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> Lines() const;
    /// True if some line equals `text` exactly.
    bool Has(std::string_view text) const;
    bool HasError(std::string_view text) const;
    /// True if some line contains `fragment`.
    bool HasFragment(std::string_view fragment) const;
    int Count(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace dw
