// The start-light post: the animation lights the lamps one by one with their beeps and
// releases the run as the green lamp comes on. It runs in game time, so a level frozen at
// its start (a challenge) holds the lights too.

#include <string>

#include "content/GameAssets.h"
#include "content/art/ArtSprites.h"
#include "content/art/PickupArt.h"
#include "content/levels/LevelKit.h"
#include "level/SemaphorController.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace dw {
namespace {

constexpr float kPostScale = 0.7f;
constexpr int kPostOrder = 8;
// Lamp i lights at kLit[i] seconds; the beeps go with them, the last (index 1) with Go.
constexpr float kLit[3] = {0.6f, 1.2f, 1.8f};
constexpr float kLength = 4.f;

}  // namespace

void BuildStartLights(LevelBuild& b, Vec2 foot) {
    const ArtLibrary& art = b.assets.art;
    SceneObject& post = b.scene.CreateObject("StartLights");
    post.SetLocalPosition({foot.x, foot.y, 0.f});
    post.SetLocalScale({kPostScale, kPostScale, 1.f});
    post.AddComponent<SpriteRenderer>(ArtSprite(art, "lights/housing"), kPostOrder);
    auto& semaphor = post.AddComponent<SemaphorController>();

    const StartLightsLayout layout = MakeStartLightsLayout();
    const char* lit[3] = {"lights/red", "lights/red", "lights/green"};
    AnimationClip clip("StartLights", kLength);
    for (int i = 0; i < 3; ++i) {
        const Vec3 at{layout.lamps[i].x, layout.lamps[i].y, 0.f};
        SceneObject& off = b.scene.CreateObject("LampOff" + std::to_string(i), &post);
        off.SetLocalPosition(at);
        off.AddComponent<SpriteRenderer>(ArtSprite(art, "lights/off"), kPostOrder + 1);
        const std::string name = "Lamp" + std::to_string(i);
        SceneObject& lamp = b.scene.CreateObject(name, &post);
        lamp.SetLocalPosition(at);
        lamp.AddComponent<SpriteRenderer>(ArtSprite(art, lit[i]), kPostOrder + 2);
        lamp.SetActive(false);
        clip.Active(name, {{0.f, false}, {kLit[i], true}});
    }
    const Ref<SemaphorController> ref(semaphor);
    clip.Event(kLit[0],
               [ref] {
                   if (ref) ref->Beep(0);
               })
        .Event(kLit[1],
               [ref] {
                   if (ref) ref->Beep(0);
               })
        .Event(kLit[2],
               [ref] {
                   if (ref) ref->Beep(1);
               })
        .Event(kLit[2], [ref] {
            if (ref) ref->Go();
        });
    post.AddComponent<Animator>().AddState(std::move(clip));
}

}  // namespace dw
