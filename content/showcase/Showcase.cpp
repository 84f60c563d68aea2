/*
 * Lays out the art on one screen in rows of world coordinates, from the themed worlds at the top
 * to the rewards and effects at the bottom. ShowcaseKit makes the objects, and this code decides
 * their places, sizes and drawing orders. Registration only stores a function that builds the
 * scene when it is called.
 */
#include "content/showcase/Showcase.h"

#include <string>

#include "content/art/ArtLibrary.h"
#include "content/showcase/ShowcaseKit.h"
#include "content/showcase/ShowcaseWidgets.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TerrainRenderer.h"

namespace dw {
namespace {

// The camera shows 32 x 18 world units on a 16:9 window: worlds along the top, a strip of
// interface widgets, then the cars, the track objects, and the rewards and effects.
constexpr float kHalfHeight = 9.f;
// The worlds end above the interface strip (reference y 226 to 300).
constexpr float kWorldBottom = 3.4f;

void BuildShowcase(Scene& scene, const ArtLibrary& art) {
    SceneObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.SetLocalPosition({0.f, 0.f, -10.f});
    Camera& cam = camera.AddComponent<Camera>();
    cam.orthographicSize = kHalfHeight;
    cam.backgroundColor = Color::Hex(0x1d2333);

    AddShowcaseWidgets(scene);
    ShowcaseKit kit(scene, art);
    // Each panel starts 6.4 units after the one before. Theme 0 spans -15.9 to -9.7 and a fifth
    // panel would end at 15.9, so a sixth would fall outside the view.
    const float panel = 6.2f, gap = 0.2f, left = -15.9f;
    for (int theme = 0; theme < kThemeCount; ++theme) {
        const float x = left + theme * (panel + gap);
        // The world uses orders 0 to 4, the car 6 to 8 and its dust 9, so each is drawn over the
        // one before.
        const TerrainRenderer& ground = kit.World(theme, {x, kWorldBottom}, {x + panel, 8.8f}, 0);
        // A car of each world stands on its ground, throwing dust.
        const float carX = x + panel * 0.5f, scale = 0.28f;
        // The ground's height under the car's middle plus the ride height puts the lowest wheel on
        // the surface.
        const Vec2 at{carX, ground.SurfaceY(carX) + kit.CarRideHeight(theme, scale)};
        // The theme number doubles as the car's index, so there must be at least as many cars as
        // themes.
        kit.Car(theme, at, scale, 6);
        ParticleEffect& dust = kit.Effect("fx/dust", {at.x - 0.55f, at.y - 0.3f}, 9);
        dust.direction = 160.f;
        // Smaller than the kit's defaults, to suit a car drawn at 0.28 scale.
        dust.startSize = 0.18f;
        dust.endSize = 0.45f;
        dust.lifetime = 0.8f;
    }

    // Car 0 stands at -14.2 and a ninth would stand at 14.2, which about fills the width.
    for (int car = 0; car < kCarCount; ++car) kit.Car(car, {-14.2f + car * 3.55f, -0.2f}, 0.6f, 10);

    const char* track[] = {
        "coin",        "gear_icon",  "oil_icon", "checkpoint", "checkpoint_passed",
        "finish_flag", "prize_node", "boost",    "crate",      "rock0",
        "rock1",       "rock2",      "rock3",    "zone_slow",  "zone_normal"};
    float x = -15.f;
    for (const char* name : track) {
        // The flag and both checkpoints get a height of 2.4, everything else 1.3.
        const bool tall = std::string(name).find("flag") != std::string::npos ||
                          std::string(name).find("checkpoint") != std::string::npos;
        kit.Fitted(name, {x, -3.9f}, tall ? 2.4f : 1.3f, 20);
        // The fifteenth picture ends up at 12.3, which leaves room for the start lights at 14.6.
        x += 1.95f;
    }
    kit.StartLights({14.6f, -5.4f}, 1.2f, 20);

    const char* rewards[] = {"toolbox1/closed", "toolbox1/open",   "toolbox2/closed",
                             "toolbox2/open",   "toolbox3/closed", "toolbox3/open"};
    x = -14.8f;
    for (const char* name : rewards) {
        kit.Fitted(name, {x, -7.3f}, 1.8f, 20);
        x += 2.3f;
    }
    kit.Fitted("wheel/fortune", {-0.4f, -7.2f}, 3.2f, 20);
    kit.Fitted("wheel/spinner", {3.2f, -7.2f}, 3.2f, 20);
    // One order above the wheels, so the pointer stays visible if they overlap.
    kit.Fitted("wheel/pointer", {5.4f, -6.6f}, 1.2f, 21);
    const char* fx[] = {"fx/smoke", "fx/dust", "fx/spark", "fx/splinter", "fx/star"};
    x = 7.2f;
    for (const char* name : fx) {
        kit.Fitted(name, {x, -8.3f}, 0.5f, 20);
        // Runs just above the still picture of the same texture, so the two can be compared.
        kit.Effect(name, {x, -7.9f}, 22);
        x += 1.5f;
    }
}

}  // namespace

void RegisterShowcase(SceneTable& table, const ArtLibrary& art) {
    // Captures the library by reference and copies nothing, so the scene reads its art when it is
    // built.
    table.Add(kShowcaseScene, [&art](Scene& scene) { BuildShowcase(scene, art); });
}

}  // namespace dw
