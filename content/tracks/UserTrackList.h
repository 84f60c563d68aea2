#pragma once
// The player's own tracks: the files in the data folder's tracks/ folder, each read and
// checked, so a list can show what each is or why it does not load.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/MapDesign.h"

namespace dw {

class Database;

struct UserTrackEntry {
    std::filesystem::path path;
    /// Empty when the file does not load; `error` then says why.
    std::optional<MapDesign> design;
    std::string hash;
    std::string error;
};

/// At most this many files are read from the folder.
inline constexpr std::size_t kMaxListedTracks = 200;

/// The tracks/ folder beside the settings database; empty for a store in memory.
std::filesystem::path UserTracksFolder(const Database& settings);

/// Every *.json file in `folder` (sorted by name), read; none when the folder is missing.
std::vector<UserTrackEntry> ListUserTracks(const std::filesystem::path& folder);

/// Reads one track file.
UserTrackEntry ReadUserTrack(const std::filesystem::path& file);

}  // namespace dw
