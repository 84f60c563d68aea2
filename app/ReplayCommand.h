#pragma once
// `dunewhirl replay list | verify | export | import`: the stored runs and replay files.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace dw {

struct ReplayArgs {
    std::string action;  // list, verify, export, import
    std::optional<int> map;
    std::string difficulty;
    /// verify --file, or the file of export and import.
    std::string file;
    std::filesystem::path dataDir;
};

/// Exit codes: 0 done (and matched), 1 a replay that does not match or nothing to
/// export, 2 bad arguments, a bad file or another build's run (nothing is done).
int RunReplayCommand(const ReplayArgs& args, std::ostream& out, std::ostream& err);

}  // namespace dw
