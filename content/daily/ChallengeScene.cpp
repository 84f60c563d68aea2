/*
 * Turns a finished track plan and a challenge's look into a playable scene. One LevelBuild is
 * passed through the helpers, so they all add to the same scene, controllers and HUD. The order
 * matters: the edge tint, the hidden flag and the progress bar's car picture are patches on what a
 * helper has just made, so each must follow that helper.
 */
#include "content/daily/ChallengeScene.h"

#include "content/GameAssets.h"
#include "content/cars/CarTemplates.h"
#include "content/daily/ChallengeParts.h"
#include "content/levels/MapScene.h"
#include "content/levels/TrackPlan.h"
#include "content/levels/TrackScenery.h"
#include "level/LevelController.h"
#include "level/LevelTags.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace dw {
namespace {

Color ToColor(Rgba c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

// A linear search that returns the first object of that name, or null when there is none, so
// callers must check the result.
SceneObject* Named(Scene& scene, const char* name) {
    for (const auto& o : scene.objects())
        if (o->name == name) return o.get();
    return nullptr;
}

}  // namespace

LevelBuild BuildChallenge(Scene& scene, const GameAssets& assets, const ChallengeLook& look,
                          const TrackPlan& plan) {
    const ThemeInfo& theme = assets.art.Theme(look.world);
    // The look gives the pull as a positive number: 3.2 becomes the vector {0, -3.2}.
    scene.physics().SetGravity({0.f, -look.gravity});

    LevelBuild b = MakeLevelBuild(scene, assets);
    b.level.isChallange = true;
    BuildTerrain(b, plan, theme, look.friction);
    for (const auto& o : scene.objects())
        if (auto* ground = o->GetComponent<TerrainRenderer>()) ground->edgeColor = look.edgeTint;
    BuildTrackObjects(b, plan);
    // The golden prize ends a challenge: the flag goes, the finish line stays for the
    // progress bar.
    if (SceneObject* flag = Named(scene, tags::kEndFlag)) flag->SetActive(false);

    const float startY = plan.SurfaceY(plan.startX);
    SceneObject& car = BuildCar(scene, assets.art, look.car);
    car.SetPosition({plan.startX, startY + TrackPlan::kStandHeight, 0.f});

    BuildStartLights(b, {plan.startX + 2.6f, startY});
    // The camera opens at the car's standing point plus the lead, and gets the same lead as its
    // follow offset, so the two must change together.
    BuildCamera(b, look.world,
                {plan.startX + kCameraLeadX, startY + TrackPlan::kStandHeight + kCameraLeadY},
                {kCameraLeadX, kCameraLeadY});
    BuildHud(b, ToColor(theme.progressBar));
    // The level controller leaves the progress bar's car to the scene in a challenge.
    if (SceneObject* handle = b.hud->Find("ProgressSlider/Handle Slide Area/Handle"))
        if (auto* image = handle->GetComponent<ui::Image>())
            image->sprite = assets.art.Car(look.car).mini;
    BuildPanels(b);

    SceneObject& front = ui::MakeCanvas(scene, "Canvas Start", 30, true).gameObject();
    AddTapToStart(front, b.level, look.title, look.hint);
    return b;
}

}  // namespace dw
