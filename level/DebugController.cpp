/*
 * Keeps a bounded list of lines and shows them joined in one text widget. Awake finds the panel
 * and its text, and ConsoleWrite adds a line and rebuilds the whole text. Nothing is kept or shown
 * while isEnable is off.
 */
#include "level/DebugController.h"

#include "level/LevelTags.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"

namespace dw {

void DebugController::Awake() {
    Log::Info("DEBUG >>> " + std::to_string(engine().store().GetInt(keys::kDebugConsole)));
    if (!debugPanel) debugPanel = engine().FindWithTag(tags::kDebugPanel);
    if (!isEnable && debugPanel) debugPanel->SetActive(false);
    if (debugPanel) {
        consoleText = debugPanel->GetComponentInChildren<ui::Text>();
        ConsoleWrite("[Console Activated]");
    }
}

void DebugController::ConsoleWrite(std::string_view text) {
    if (!isEnable) return;
    if (lines_.empty() && consoleText) {
        // Whatever the panel was authored with stays below the first line.
        lines_.push_back(consoleText->text());
    }
    // The authored text counts as one of the kept lines, so it is the first to drop off the bottom
    // when the limit is passed.
    lines_.emplace_front(text);
    if (lines_.size() > kKeptLines) lines_.pop_back();
    if (!consoleText) return;
    std::string shown;
    for (const std::string& line : lines_) {
        // Compares addresses, not contents, so a line that repeats the newest one still gets its
        // line break.
        if (&line != &lines_.front()) shown += '\n';
        shown += line;
    }
    consoleText->SetText(std::move(shown));
}

}  // namespace dw
