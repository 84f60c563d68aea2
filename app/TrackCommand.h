#pragma once
// `dunewhirl track check FILE` and `dunewhirl track new FILE`.

#include <filesystem>
#include <iosfwd>

namespace dw {

/// Validates the file, then the driving bot drives it in easy and hard; one JSON line
/// goes to `out`. Exit 0 when the bot finishes both, 1 when it does not, 2 when the
/// file is invalid.
int RunTrackCheck(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

/// Writes the starter track to `file`, which must not exist yet. Exit 0, or 2.
int RunTrackNew(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace dw
