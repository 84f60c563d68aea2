#pragma once
// The editor's track check, run as `dunewhirl track check FILE` in a process of its
// own: the bot's runs neither hold up the editor's frames nor meet the game's own
// services (music, advertisements) in this process.

#include <filesystem>

#include "content/tracks/TrackSession.h"

namespace dw {

/// Starts `program track check FILE` (the game's own binary; "/proc/self/exe" is this
/// one). The poll gives the check's JSON line when the process has ended (an empty line
/// when it could not run). Dropping the poll before then ends the process.
TrackSession::CheckPoll StartProcessTrackCheck(const std::filesystem::path& program,
                                               const std::filesystem::path& file);

}  // namespace dw
