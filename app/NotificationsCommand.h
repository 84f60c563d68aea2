#pragma once
// `dunewhirl notifications [--data-dir DIR]`: the local notifications the game has
// scheduled and those still on display, one a line by fire time:
// channel<TAB>number<TAB>fire time<TAB>status<TAB>title<TAB>text
// The number is the scheduler's identifier (the value the game stores under
// "channel-C_notification-N"); the fire time is "MM/dd/yyyy HH:mm:ss".

#include <filesystem>
#include <ostream>

namespace dw {

/// Returns 0, or 1 when the settings database cannot be used.
int ListNotifications(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace dw
