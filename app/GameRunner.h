#pragma once
// `dunewhirl [play]`: builds the services, the engine and the backend, and runs the loop.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace dw {

struct PlayOptions {
    bool headless = false;
    std::optional<long long> frames;
    std::filesystem::path dataDir;
    /// Where generated pictures and sounds are kept between runs; empty: not kept.
    std::filesystem::path cacheDir;
    std::optional<std::string> scene;
    /// A track file to play first, in hard when `trackHard`.
    std::optional<std::filesystem::path> track;
    bool trackHard = false;
    std::optional<std::string> now;
    std::optional<std::string> script;
    std::optional<std::uint64_t> seed;
    /// Folder of the log file and crash report; none: the log stays on the console.
    std::optional<std::filesystem::path> logDir;
};

/// Runs the game until it quits in order; returns the process exit code.
int RunGame(const PlayOptions& options, std::ostream& err);

/// Set by SIGINT/SIGTERM; the loop ends at the next frame and saves.
void InstallQuitSignals();
bool QuitSignalled();

}  // namespace dw
