#pragma once
// The player's own track in play: which design the "UserTrack" scene lays, in which
// difficulty, what its scores are kept under and where quitting it returns. One session
// lives as long as the scene table that holds it; the menu, the editor and the command
// line fill it before they load the scene.

#include <string>

#include "content/levels/MapDesign.h"

namespace dw {

struct TrackSession {
    MapDesign design;
    Difficulty difficulty = Difficulty::Easy;
    /// The track's key in the score tables: the hash of its file.
    std::string hash;
    /// The scene quitting the level returns to.
    int returnScene = 0;
};

}  // namespace dw
