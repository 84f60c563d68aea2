/*
 * Checks a track file by having it driven, or creates a new one from the starter track. The check
 * loads the file, generates the game's assets, gets a verdict from CheckTrack and prints it as
 * JSON; a file that fails to load is reported on both streams, as text and as JSON.
 */
#include "app/TrackCommand.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "content/GameAssets.h"
#include "content/levels/TrackFile.h"
#include "content/tracks/StarterTrack.h"
#include "content/tracks/TrackCheck.h"
#include "platform/core/Log.h"

namespace dw {

int RunTrackCheck(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const trackfile::Loaded loaded = trackfile::Load(file);
    if (!loaded.ok()) {
        err << loaded.error.Text() << "\n";
        out << nlohmann::json{{"valid", false},
                              {"error", loaded.error.Text()},
                              {"field", loaded.error.field},
                              {"reason", loaded.error.what}}
                   .dump()
            << std::endl;
        return 2;
    }
    // Console logging goes off before the assets are generated and the track is driven, so their
    // messages do not mix with the JSON line.
    Log::SetConsole(false);
    const GameAssets assets = GameAssets::Generate();
    const TrackVerdict verdict = CheckTrack(assets, *loaded.design);
    // The object is put together by hand: doubled braces print as single ones, and lengths get one
    // decimal, so 1234.56 prints as 1234.6. The title goes through the JSON library for its quotes
    // and escapes.
    out << fmt::format(
               "{{\"valid\":true,\"title\":{},\"length\":{{\"easy\":{:.1f},\"hard\":{:.1f}}},{}}}",
               nlohmann::json(loaded.design->title).dump(),
               SectionsLength(*loaded.design, Difficulty::Easy),
               SectionsLength(*loaded.design, Difficulty::Hard), verdict.DriversJson())
        << std::endl;
    return verdict.finishable() ? 0 : 1;
}

int RunTrackNew(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // A failed lookup counts as an existing file, so nothing is created when the answer is
    // unknown.
    if (std::filesystem::exists(file, ec) || ec) {
        err << file.string() << " already exists; track new writes only a new file\n";
        return 2;
    }
    // Opened for exclusive creation, so a file appearing meanwhile is not overwritten.
    std::FILE* f = std::fopen(file.string().c_str(), "wx");
    if (!f) {
        err << "cannot create " << file.string() << "\n";
        return 2;
    }
    const std::string text = trackfile::Write(StarterTrack());
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands first so that the file is closed even after a short write. It also flushes the
    // buffer, so a full disk may show up only here.
    if (std::fclose(f) != 0 || !written) {
        err << "cannot write " << file.string() << "\n";
        return 2;
    }
    out << nlohmann::json{{"written", file.string()}}.dump() << std::endl;
    return 0;
}

}  // namespace dw
