#pragma once
// A driving map's level scene, built from the map's section table in the chosen
// difficulty: the same builder makes all sixteen scenes.

#include "content/levels/MapDesign.h"

namespace dw {

class Scene;
struct GameAssets;

/// Lays map `map` (1..8) in `difficulty` into `scene`. `assets` must outlive the scene.
void BuildMapScene(Scene& scene, const GameAssets& assets, int map, Difficulty difficulty);

/// Lays any track design in `difficulty` into `scene`, under the design's world.
void BuildTrackScene(Scene& scene, const GameAssets& assets, const MapDesign& design,
                     Difficulty difficulty);

/// Where the camera sits relative to the car: ahead of it, so the driver sees what comes.
inline constexpr float kCameraLeadX = 3.2f;
inline constexpr float kCameraLeadY = 1.1f;

}  // namespace dw
