/*
 * Converts an unlock list between its stored text and entries, fits it to an item count and looks
 * items up in it.
 */
#include "state/UnlockList.h"

namespace dw {

std::vector<std::string> SplitUnlockList(std::string_view text) {
    std::vector<std::string> entries;
    for (;;) {
        const std::size_t bar = text.find('|');
        // For the last entry `bar` is npos, and substr then takes the rest of the text.
        entries.emplace_back(text.substr(0, bar));
        if (bar == std::string_view::npos) return entries;
        text.remove_prefix(bar + 1);
    }
}

std::string JoinUnlockList(const std::vector<std::string>& entries) {
    std::string joined;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) joined += '|';
        joined += entries[i];
    }
    return joined;
}

std::vector<std::string> FitUnlockList(std::vector<std::string> entries, int items) {
    if (items <= 0) return {};
    entries.resize(static_cast<std::size_t>(items), std::string(1, '0'));
    // Entry 0 exists here because `items` is at least 1.
    entries[0].assign(1, '1');
    return entries;
}

bool IsUnlocked(const std::vector<std::string>& entries, int item) {
    return item >= 0 && static_cast<std::size_t>(item) < entries.size() && entries[item] == "1";
}

}  // namespace dw
