#pragma once
// The player's own track in play: which design the "UserTrack" scene lays, in which
// difficulty, what its scores are kept under and where quitting it returns. One session
// lives as long as the scene table that holds it; the menu, the editor and the command
// line fill it before they load the scene.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/MapDesign.h"
#include "content/tracks/TrackEditor.h"

namespace dw {

struct TrackSession {
    MapDesign design;
    Difficulty difficulty = Difficulty::Easy;
    /// The track's key in the score tables: the hash of its file.
    std::string hash;
    /// The scene quitting the level returns to.
    int returnScene = 0;

    /// The editor's design, selection and history, kept while a test drive runs.
    std::optional<TrackEditor> editor;
    /// Where the editor was looking: metres at the view's left edge, metres across it.
    float viewLeft = 0.f;
    float viewWidth = 200.f;
    /// The editor's last check verdict ("Finishable: ..."), as a form and its values; the
    /// values marked translated are the game's own words (a reason), the others a field
    /// name or a distance, shown as they are.
    struct Verdict {
        std::string form;
        std::vector<std::string> values;
        std::vector<bool> translated;
    };
    Verdict verdict;

    /// Starts the track check of `file` away from the running game; the poll it returns
    /// gives the check's JSON line once the check is over (an empty line when it could
    /// not run). Unset where checks cannot run.
    using CheckPoll = std::function<std::optional<std::string>()>;
    std::function<CheckPoll(const std::filesystem::path&)> startCheck;
};

}  // namespace dw
