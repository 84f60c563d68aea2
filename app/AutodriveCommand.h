#pragma once
// `dunewhirl autodrive`: the driving bot, or a model of a keyboard person, plays one map
// headless and prints one JSON line.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace dw {

struct AutodriveArgs {
    int map = 1;
    std::string difficulty = "easy";
    int car = 0;
    /// The store to play with; none plays on a store in memory, leaving the player's alone.
    std::optional<std::filesystem::path> dataDir;
    /// Where to write the bot's run as a replay file; empty writes none.
    std::string saveReplay;
    /// "bot" (the default), "person" (a keyboard person) or "up" (a person holding Up).
    std::string driver = "bot";
};

/// Runs the bot; the JSON result goes to `out`. Returns the exit code: 0 when the run was
/// played (finished or not), 2 for arguments out of range.
int RunAutodriveCommand(const AutodriveArgs& args, std::ostream& out, std::ostream& err);

}  // namespace dw
