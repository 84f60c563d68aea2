/*
 * Turns a map number or a design into a filled scene. The design is planned once, and that one
 * plan gives the terrain, the track objects, the start lights and the camera their positions, so
 * they agree on the height of the ground. BuildMapScene only looks the design up by number and
 * hands it on.
 */
#include "content/levels/MapScene.h"

#include "content/GameAssets.h"
#include "content/levels/LevelKit.h"
#include "content/levels/TrackPlan.h"
#include "content/levels/TrackScenery.h"
#include "level/LevelController.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace dw {
namespace {

// Rgba channels run up to 255 and Color's up to 1, so 51 becomes 0.2.
Color ToColor(Rgba c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

}  // namespace

void BuildMapScene(Scene& scene, const GameAssets& assets, int map, Difficulty difficulty) {
    BuildTrackScene(scene, assets, MapDesignOf(map), difficulty);
}

void BuildTrackScene(Scene& scene, const GameAssets& assets, const MapDesign& design,
                     Difficulty difficulty) {
    const TrackPlan plan = PlanTrack(design, difficulty);
    const int world = design.world;
    const ThemeInfo& theme = assets.art.Theme(world);
    // The design stores gravity as a positive pull, hence the minus sign.
    scene.physics().SetGravity({0.f, -design.gravity});

    LevelBuild b = MakeLevelBuild(scene, assets);
    b.level.isEasy = difficulty == Difficulty::Easy;
    BuildTerrain(b, plan, theme, design.groundFriction);
    BuildTrackObjects(b, plan);
    const float startY = plan.SurfaceY(plan.startX);
    BuildStartLights(b, {plan.startX + 2.6f, startY});
    // The start is laid so that the camera begins just right of x = 0, where the hill rows
    // begin and the distance counts from.
    BuildCamera(b, world,
                {plan.startX + kCameraLeadX, startY + TrackPlan::kStandHeight + kCameraLeadY},
                {kCameraLeadX, kCameraLeadY});
    BuildHud(b, ToColor(theme.progressBar));
    BuildPanels(b);
}

}  // namespace dw
