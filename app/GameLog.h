#pragma once
// The game's log file and crash report for a play session: both live in one folder (the
// XDG state folder, or the folder --data-dir names).

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace dw {

inline constexpr const char* kLogFileName = "dunewhirl.log";
inline constexpr const char* kCrashReportName = "dunewhirl-crash.txt";
/// The log file is rotated when it would pass this size; this many older files are kept.
inline constexpr std::size_t kLogFileBytes = 1024 * 1024;
inline constexpr std::size_t kLogFilesKept = 3;

/// "Dunewhirl 1.0.0 (code <commit>, fingerprint <hex>)": what --version prints and what a
/// crash report names.
std::string BuildDescription();

/// Opens the log file in `folder`, tells the console and the log about a crash report an
/// earlier run left there, and arms the crash report for this run. Returns where the
/// earlier report now is, for the game to tell the player too.
std::optional<std::filesystem::path> StartGameLog(const std::filesystem::path& folder,
                                                  std::ostream& err);

}  // namespace dw
