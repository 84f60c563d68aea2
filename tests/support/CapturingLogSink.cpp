/*
 * Collects log lines in memory and answers questions about them, with one mutex guarding the list
 * because lines may arrive from several threads.
 */
#include "support/CapturingLogSink.h"

#include <algorithm>

namespace dw {

CapturingLogSink::CapturingLogSink() { Log::AddSink(this); }
CapturingLogSink::~CapturingLogSink() { Log::RemoveSink(this); }

void CapturingLogSink::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    // Copies the text, because a string_view does not own the characters it points to.
    lines_.push_back({level, std::string(line)});
}

// Returns a copy made under the lock, so the caller can walk through it while new lines are being
// written.
std::vector<CapturingLogSink::Line> CapturingLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock itself: Count() locks the mutex, and std::mutex must not be locked twice by the
// same thread.
bool CapturingLogSink::Has(std::string_view text) const { return Count(text) > 0; }

bool CapturingLogSink::HasError(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level == LogLevel::Error && l.text == text;
    });
}

bool CapturingLogSink::HasFragment(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

int CapturingLogSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace dw
