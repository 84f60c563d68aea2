/*
 * Creates the showcase's objects from the art library: single pictures, assembled cars, small
 * worlds, start lights and particle effects. Most of them go through Picture, which joins a sprite
 * to an object at a given place, scale and drawing order. Composite objects take a base order and
 * use a few orders above it, so callers must leave room between neighbours that overlap.
 */
#include "content/showcase/ShowcaseKit.h"

#include <algorithm>
#include <cmath>

#include "content/art/ArtLibrary.h"
#include "content/art/ArtSprites.h"
#include "content/art/PickupArt.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TerrainRenderer.h"

namespace dw {

SpriteRenderer& ShowcaseKit::Picture(const std::string& name, Vec2 at, float scale, int order,
                                     SceneObject* parent) {
    // Object names may not hold "/", which separates the parts of object paths.
    std::string objectName = name;
    for (char& ch : objectName)
        if (ch == '/') ch = ' ';
    // With a parent, the position and scale are relative to it, which lets Car and StartLights
    // place their parts in the art's own units.
    SceneObject& o = scene_.CreateObject(objectName, parent);
    o.SetLocalPosition({at.x, at.y, 0.f});
    o.SetLocalScale({scale, scale, 1.f});
    return o.AddComponent<SpriteRenderer>(ArtSprite(art_, name), order);
}

SpriteRenderer& ShowcaseKit::Fitted(const std::string& name, Vec2 at, float height, int order) {
    const Sprite s = ArtSprite(art_, name);
    // A sprite that is not valid keeps a scale of 1, so its size is never used as a divisor.
    const float scale = s.valid() ? height / s.size().y : 1.f;
    const Bounds b = s.bounds();
    // Puts the middle of the visible picture at `at`, wherever the sprite's origin lies. A sprite
    // 4 high fitted to 2 gets scale 0.5, and if its centre is 1 above its origin, the object moves
    // down by 0.5.
    return Picture(name, at - b.center * scale, scale, order);
}

SceneObject& ShowcaseKit::Car(int index, Vec2 at, float scale, int order) {
    const CarArtInfo& car = art_.Car(index);
    SceneObject& root = scene_.CreateObject("Car" + std::to_string(index));
    root.SetLocalPosition({at.x, at.y, 0.f});
    root.SetLocalScale({scale, scale, 1.f});
    // The roof is drawn at `order`, the body over it and the wheels on top, so a car takes three
    // orders.
    Picture(car.body, {0.f, 0.f}, 1.f, order + 1, &root);
    Picture(car.roof, {car.roofCentre.x, car.roofCentre.y}, 1.f, order, &root);
    for (Pt w : {car.rearWheel, car.frontWheel}) {
        SceneObject& wheel = Picture(car.wheel, {w.x, w.y}, 1.f, order + 2, &root).gameObject();
        Animator& spin = wheel.AddComponent<Animator>();
        AnimationClip turn("Turn", 1.f, true);
        // One full clockwise turn each second, as when driving right. It ends at the angle where
        // it began, so the loop shows no jump.
        turn.Rotation("", {{0.f, 0.f}, {1.f, -360.f}});
        spin.AddState(std::move(turn));
    }
    return root;
}

TerrainRenderer& ShowcaseKit::World(int theme, Vec2 min, Vec2 max, int order) {
    const ThemeInfo& t = art_.Theme(theme);
    const Vec2 size = max - min;
    const Sprite sky = ArtSprite(art_, t.sky);
    SceneObject& skyObj = scene_.CreateObject("Sky" + std::to_string(theme));
    skyObj.SetLocalPosition({(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, 0.f});
    // The sky is stretched separately in width and height to fill the panel exactly, while the
    // hills below keep their proportions and fit only the width.
    if (sky.valid()) skyObj.SetLocalScale({size.x / sky.size().x, size.y / sky.size().y, 1.f});
    skyObj.AddComponent<SpriteRenderer>(sky, order);

    // Far rows sit higher, as they would behind the ground in a level.
    const float rowBase[3] = {0.34f, 0.22f, 0.1f};
    for (int row = 0; row < 3; ++row) {
        const Sprite hills = ArtSprite(art_, t.hillLayers[row]);
        const float scale = hills.valid() ? size.x / hills.size().x : 1.f;
        // Row 0 is the farthest and is drawn first, so nearer rows cover it.
        Picture(t.hillLayers[row], {min.x + size.x * 0.5f, min.y + size.y * rowBase[row]}, scale,
                order + 1 + row);
    }

    SceneObject& ground = scene_.CreateObject("Ground" + std::to_string(theme));
    ground.tag = "Map";
    TerrainRenderer& terrain = ground.AddComponent<TerrainRenderer>();
    std::vector<Vec2> surface;
    // Takes 49 points from left to right, including both edges, so the ground spans the whole
    // panel.
    for (int i = 0; i <= 48; ++i) {
        const float x = min.x + size.x * i / 48.f;
        const float u = static_cast<float>(i) / 48.f;
        // The two waves add at most 0.09 to either side of 0.24, which keeps the surface between
        // 15% and 33% of the panel's height. The theme number shifts the waves, so each world gets
        // its own outline.
        const float y = min.y + size.y * (0.24f + 0.06f * std::sin(u * 9.f + theme) +
                                          0.03f * std::sin(u * 23.f + 2.f * theme));
        surface.push_back({x, y});
    }
    terrain.SetSurface(std::move(surface), min.y);
    terrain.sortingOrder = order + 4;
    terrain.fillTexture = t.ground;
    terrain.fillColor = Color::White();
    // Four tiles span the panel: a width of 6.2 gives tiles of 1.55.
    terrain.fillTileSize = {size.x / 4.f, size.x / 4.f};
    terrain.edgeTexture = t.edge;
    terrain.edgeColor = Color::White();
    terrain.edgeWidth = size.y * 0.05f;
    // Ties the tile's length to the edge's width, so the edge texture keeps its proportions at any
    // panel size. A panel 5.4 high gets an edge 0.27 wide and tiles 1.44 long.
    terrain.edgeTileLength = terrain.edgeWidth * 256.f / 48.f;
    return terrain;
}

float ShowcaseKit::CarRideHeight(int index, float scale) const {
    const CarArtInfo& car = art_.Car(index);
    // The distance from the car's origin down to the bottom of its lower wheel. With a radius of
    // 0.4, wheel centres at -0.5 and -0.6 and a scale of 0.28, it is (0.4 + 0.6) × 0.28 = 0.28.
    return (car.wheelRadius - std::min(car.rearWheel.y, car.frontWheel.y)) * scale;
}

void ShowcaseKit::StartLights(Vec2 at, float scale, int order) {
    SpriteRenderer& housing = Picture("lights/housing", at, scale, order);
    SceneObject& post = housing.gameObject();
    const StartLightsLayout layout = MakeStartLightsLayout();
    const char* lit[3] = {"lights/red", "lights/red", "lights/green"};
    AnimationClip cycle("Countdown", 4.f, true);
    for (int i = 0; i < 3; ++i) {
        const Vec2 p{layout.lamps[i].x, layout.lamps[i].y};
        // The unlit lamp stays in place all the time; the lit one is drawn over it and switched on
        // and off.
        Picture("lights/off", p, 1.f, order + 1, &post);
        SpriteRenderer& lamp = Picture(lit[i], p, 1.f, order + 2, &post);
        // The two red lamps would otherwise share a name, and the clip finds its targets by name.
        // The new name must be set before the track is added.
        lamp.gameObject().name = "Lamp" + std::to_string(i);
        // The lamps light at 0.6, 1.4 and 2.2 seconds and all go out at 3.4, leaving a dark pause
        // before the four-second loop restarts.
        cycle.Active(lamp.gameObject().name,
                     {{0.f, false}, {0.6f + i * 0.8f, true}, {3.4f, false}});
    }
    // The animator sits on the housing because the lamps' names are paths below it.
    Animator& anim = post.AddComponent<Animator>();
    anim.AddState(std::move(cycle));
}

ParticleEffect& ShowcaseKit::Effect(const std::string& texture, Vec2 at, int order) {
    SceneObject& o = scene_.CreateObject("Effect " + texture);
    o.SetLocalPosition({at.x, at.y, 0.f});
    ParticleEffect& fx = o.AddComponent<ParticleEffect>();
    fx.texture = texture;
    fx.sortingOrder = order;
    // At 14 particles a second, each living 1.2 seconds, about 17 are alive at once. Callers may
    // change any of these values through the returned reference.
    fx.rate = 14.f;
    fx.lifetime = 1.2f;
    fx.speed = 1.2f;
    fx.speedJitter = 0.6f;
    fx.spread = 70.f;
    fx.gravity = {0.f, -0.6f};
    fx.startSize = 0.35f;
    fx.endSize = 0.7f;
    fx.startColor = Color::White();
    // White with zero opacity, so particles fade out instead of vanishing suddenly.
    fx.endColor = Color{1.f, 1.f, 1.f, 0.f};
    return fx;
}

}  // namespace dw
