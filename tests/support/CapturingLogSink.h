#pragma once
// A log sink for tests: keeps every line the game writes while it lives.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace dw {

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
