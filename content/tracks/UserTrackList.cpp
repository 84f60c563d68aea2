/*
 * Finds the player's track files and reads them into entries, one per file. A file that fails to
 * load still gets an entry, with its error text and no design or hash.
 */
#include "content/tracks/UserTrackList.h"

#include <algorithm>

#include "content/levels/TrackFile.h"
#include "content/tracks/TrackHash.h"
#include "platform/store/Database.h"

namespace dw {

std::filesystem::path UserTracksFolder(const Database& settings) {
    if (settings.file().empty()) return {};
    return settings.file().parent_path() / "tracks";
}

UserTrackEntry ReadUserTrack(const std::filesystem::path& file) {
    UserTrackEntry e;
    e.path = file;
    trackfile::Loaded loaded = trackfile::Load(file);
    if (loaded.ok()) {
        e.design = std::move(loaded.design);
        e.hash = TrackHash(loaded.text);
    } else {
        e.error = loaded.error.Text();
    }
    return e;
}

std::vector<UserTrackEntry> ListUserTracks(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error_code overloads report a missing folder as an empty list instead of throwing.
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return {};
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (files.size() >= kMaxListedTracks) break;
        // A separate code, so a failed type test skips this one file; written into ec it would end
        // the loop.
        std::error_code typeError;
        if (it->path().extension() == ".json" && it->is_regular_file(typeError))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    std::vector<UserTrackEntry> out;
    // Sorted paths are read in order, so the entries come out sorted too.
    for (const auto& f : files) out.push_back(ReadUserTrack(f));
    return out;
}

}  // namespace dw
