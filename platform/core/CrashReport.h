#pragma once
// A short report written when the game dies of a fatal signal, so a player has something
// to send: the signal, a backtrace, which build it was and the log's last lines.

#include <filesystem>
#include <optional>
#include <string_view>

namespace dw {

/// From now on a fatal signal (segmentation fault, bus error, arithmetic fault, illegal
/// instruction, abort) writes the report at `path`, then lets the signal end the process
/// as it would have. `build` names the build in the report (version and fingerprint).
/// Call once, early, on the main thread; a later call replaces the path and build text.
void InstallCrashReport(const std::filesystem::path& path, std::string_view build);

/// A report left by an earlier run at `path` is renamed after the moment it was written
/// (`name-YYYYMMDD-HHMMSS.ext`), so it is reported once and never overwritten by the next
/// crash; returns where it now is. Nothing there: nullopt.
std::optional<std::filesystem::path> TakeEarlierCrashReport(const std::filesystem::path& path);

}  // namespace dw
