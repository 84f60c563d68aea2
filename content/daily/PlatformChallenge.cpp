// Daily2, Sky Platforms: two canyons crossed on planks, each leap a little longer or
// higher than the last, one plank rising and falling and one ferrying the car across;
// a fall into a canyon ends the run.

#include <string>

#include "content/GameAssets.h"
#include "content/daily/ChallengeGround.h"
#include "content/daily/ChallengeParts.h"
#include "content/daily/ChallengeScene.h"
#include "content/daily/DailyScenes.h"
#include "platform/core/Scene.h"

namespace dw {
namespace {

constexpr float kCanyonDepth = 12.f;

}  // namespace

void BuildPlatformChallenge(Scene& scene, const GameAssets& assets) {
    const ArtLibrary& art = assets.art;
    ChallengeGround g;
    g.Flat(8.f);
    g.CoinRow(8.f, 4);

    // The first canyon: hops from plank to plank.
    const float edge1 = g.x();
    const ChallengeGround::Span canyon1 = g.Pit(33.f, kCanyonDepth);
    const float far1 = g.x();
    g.Flat(10.f);
    g.Boost(far1 + 6.f);

    // The second canyon: a plank that ferries the car across.
    const float edge2 = g.x();
    const ChallengeGround::Span canyon2 = g.Pit(16.f, kCanyonDepth);
    const float far2 = g.x();
    g.Slope(8.f, 1.2f);
    g.Flat(6.f);
    g.EndPrize({g.x() + 3.f, g.y() + 0.9f}, 120, 3);

    // The planks of the first canyon, numbers from the near edge.
    g.CoinArc({edge1 + 4.6f, 0.3f}, {edge1 + 6.2f, 0.1f}, 3, 0.4f);
    g.Prize({edge1 + 12.9f, 2.2f}, 25, 1);
    g.CoinArc({edge1 + 21.5f, 1.6f}, {edge1 + 25.f, 0.8f}, 4, 0.8f);
    g.Prize({far1 - 1.f, 1.6f}, 40, 2);
    g.CoinRow(edge2 + 2.f, 6, 2.2f, 0.45f);

    const TrackPlan plan = g.Finish();
    LevelBuild b = BuildChallenge(
        scene, assets,
        {.title = "Sky Platforms",
         .hint =
             "Leap from plank to plank over the canyons and wait for the bridge to rise. A fall "
             "ends the run!",
         .world = 3,
         .car = 5},
        plan);
    (void)b;

    int n = 0;
    auto plank = [&](PlankDef def) { AddPlank(scene, art, "Plank" + std::to_string(++n), def); };
    // Hops down a step at a time, a climb back up on a long plank, then a kicker that
    // launches the car over the widest gap.
    plank({.centre = {edge1 + 3.f, -0.4f}, .width = 3.2f});
    plank({.centre = {edge1 + 7.8f, -0.65f}, .width = 3.2f});
    plank({.centre = {edge1 + 13.2f, -0.5f}, .width = 4.6f, .angle = 6.f});
    plank({.centre = {edge1 + 18.4f, -0.1f}, .width = 3.2f});
    plank({.centre = {edge1 + 20.75f, 0.07f}, .width = 1.6f, .angle = 12.f});
    plank({.centre = {edge1 + 29.f, -0.2f}, .width = 7.f});
    // The second canyon's bridge sinks and rises again: cross while it is up, or ride it.
    AddGlider(scene, art, "Bridge",
              {.centre = {(edge2 + far2) * 0.5f, -0.15f}, .width = far2 - edge2 - 0.6f},
              {0.f, -2.6f}, 6.f);

    AddChasm(scene, "Canyon1", edge1, far1, plan.SurfaceY(edge1), -kCanyonDepth - 2.f);
    AddChasm(scene, "Canyon2", edge2, far2, plan.SurfaceY(edge2), -kCanyonDepth - 2.f);
    AddFallFloor(scene, "CanyonFloor1", canyon1.x0, canyon1.x1, -kCanyonDepth);
    AddFallFloor(scene, "CanyonFloor2", canyon2.x0, canyon2.x1, -kCanyonDepth);
}

}  // namespace dw
