#pragma once
// The build's scene table: the main menu at 0, hard maps 1 to 8, easy maps
// "Map1easy".."Map8easy" at 9 to 16, then the tutorial, the five daily challenges, the
// showcase of the game's art and the player's own track.

#include <memory>

#include "platform/core/SceneTable.h"


namespace dw {

struct GameAssets;
struct TrackSession;

/// Every scene of the build; the builders keep a reference to `assets`, which must
/// outlive the table and the engine that runs it. The player's own tracks are played
/// from `session` (a fresh one when none is given); the table's builders share it.
SceneTable MakeGameScenes(const GameAssets& assets,
                          std::shared_ptr<TrackSession> session = nullptr);

namespace scenes {
inline constexpr int kMainMenu = 0;
inline constexpr int kFirstHardMap = 1;
inline constexpr int kFirstEasyMap = 9;
inline constexpr int kMapCount = 8;
inline constexpr char kTutorial[] = "MapTutorial";
/// After every other scene: a player's own track, and the track editor.
inline constexpr char kUserTrack[] = "UserTrack";
inline constexpr char kTrackEditor[] = "TrackEditor";
}  // namespace scenes

}  // namespace dw
