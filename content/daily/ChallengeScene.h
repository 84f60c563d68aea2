#pragma once
// What every daily challenge scene holds around its own obstacles: the level's
// game-controller object in challenge mode, the ground and pickups of its plan, the
// challenge's own car standing at the start, the start lights, the camera, the HUD, the
// panels and the "tap to start" card that lifts the initial freeze. The challenge ends at
// its golden prize node, not at a flag.

#include "content/levels/LevelKit.h"

namespace dw {

struct TrackPlan;

struct ChallengeLook {
    const char* title = "";
    /// What to do, shown on the start card.
    const char* hint = "";
    /// World 0..4: sky, hills and ground.
    int world = 0;
    /// The car the challenge is made for (0..8).
    int car = 0;
    /// Downward pull, m/s².
    float gravity = 9.81f;
    /// Grip of the ground.
    float friction = 0.9f;
    /// Multiplies the world's ground edge picture (ice shows blue over the snow).
    Color edgeTint = Color::White();
};

/// Lays the common parts of a challenge along `plan` into `scene`; the challenge then adds
/// its obstacles through the returned build. `assets` must outlive the scene.
LevelBuild BuildChallenge(Scene& scene, const GameAssets& assets, const ChallengeLook& look,
                          const TrackPlan& plan);

}  // namespace dw
