// The level's camera: it follows the car a little ahead of it, under the world's sky and
// sun, with three rows of hills behind the track. Each row repeats sideways and follows
// the camera by a share set by its depth, so the far hills drift slowly by.

#include <string>

#include "content/GameAssets.h"
#include "content/art/ArtSprites.h"
#include "content/levels/LevelKit.h"
#include "level/BackgroundLoop.h"
#include "level/CameraController.h"
#include "level/LevelTags.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace dw {
namespace {

// Half the view's height: the car (about 1.3 m long) takes a tenth of the width.
constexpr float kViewHalfHeight = 4.4f;
constexpr float kSkyOrder = -40;

struct Row {
    const char* name;
    float depth;   // z: the row follows 1 - 10 / depth of the camera's sideways motion
    float scale;   // of the hills picture
    float bottom;  // picture's bottom edge below the view's centre, world units
    int order;
};

// Far rows stand higher; the near row's bottom edge stays below the view and hides the
// others' edges.
constexpr Row kRows[3] = {
    {"HillsFar", 100.f, 1.0f, 3.0f, -30},
    {"HillsMid", 40.f, 1.05f, 4.0f, -29},
    {"HillsNear", 20.f, 1.1f, 4.9f, -28},
};

Color ToColor(Rgba c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

}  // namespace

void BuildCamera(LevelBuild& b, int world, Vec2 at, Vec2 offset) {
    const ArtLibrary& art = b.assets.art;
    const ThemeInfo& theme = art.Theme(world);
    SceneObject& cameraObject = b.scene.CreateObject("Main Camera");
    cameraObject.tag = tags::kMainCamera;
    cameraObject.SetLocalPosition({at.x, at.y, -10.f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = kViewHalfHeight;
    camera.backgroundColor = ToColor(theme.skyBottom);
    auto& follow = cameraObject.AddComponent<CameraController>();
    follow.offset = offset;
    auto& loop = cameraObject.AddComponent<BackgroundLoop>();
    loop.choke = 0.05f;

    // Sky and sun ride with the camera. The sky is a plain gradient, stretched to fill
    // windows up to 4:1 (the widest monitors are 32:9).
    const float viewH = kViewHalfHeight * 2.f * 1.1f, viewW = kViewHalfHeight * 2.f * 4.f;
    const Sprite sky = ArtSprite(art, theme.sky);
    SceneObject& skyObject = b.scene.CreateObject("Sky", &cameraObject);
    if (sky.valid()) skyObject.SetLocalScale({viewW / sky.size().x, viewH / sky.size().y, 1.f});
    skyObject.SetLocalPosition({0.f, 0.f, 10.f});
    skyObject.AddComponent<SpriteRenderer>(sky, kSkyOrder);
    SceneObject& sun = b.scene.CreateObject("Sun", &cameraObject);
    sun.SetLocalPosition({kViewHalfHeight * 0.35f, kViewHalfHeight * 0.62f, 10.f});
    sun.SetLocalScale({0.65f, 0.65f, 1.f});
    sun.AddComponent<SpriteRenderer>(ArtSprite(art, theme.skyObject), kSkyOrder + 1);

    for (int i = 0; i < 3; ++i) {
        const Row& row = kRows[i];
        Sprite hills = ArtSprite(art, theme.hillLayers[i]);
        // The rows follow the camera's height, so the picture hangs from the row's origin.
        if (hills.valid()) hills.pivot.y = row.bottom / (hills.size().y * row.scale);
        SceneObject& layer = b.scene.CreateObject(row.name);
        layer.SetLocalPosition({0.f, at.y, row.depth});
        layer.SetLocalScale({row.scale, row.scale, 1.f});
        layer.AddComponent<SpriteRenderer>(hills, row.order);
        loop.layers.emplace_back(layer);
    }
}

}  // namespace dw
