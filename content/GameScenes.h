#pragma once
// The build's scene table: the main menu at 0, hard maps 1 to 8, easy maps
// "Map1easy".."Map8easy" at 9 to 16, then the tutorial, the five daily challenges and the
// showcase of the game's art.

#include "platform/core/SceneTable.h"


namespace dw {

struct GameAssets;

/// Every scene of the build; the builders keep a reference to `assets`, which must
/// outlive the table and the engine that runs it.
SceneTable MakeGameScenes(const GameAssets& assets);

namespace scenes {
inline constexpr int kMainMenu = 0;
inline constexpr int kFirstHardMap = 1;
inline constexpr int kFirstEasyMap = 9;
inline constexpr int kMapCount = 8;
inline constexpr char kTutorial[] = "MapTutorial";
}  // namespace scenes

}  // namespace dw
