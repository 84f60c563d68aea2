/*
 * Starts a level scene by creating the object that carries the run's controllers and handing back
 * references to the ones that later building steps fill in. Car templates and the coin effect are
 * set at this point too. The sparkle is stored as a template, so its object is created when the
 * template's function runs with a scene, not while the level is put together.
 */
#include "content/levels/LevelKit.h"

#include "content/BuildSettings.h"
#include "content/GameAssets.h"
#include "content/cars/CarTemplates.h"
#include "level/CrashPose.h"
#include "level/CheckpointController.h"
#include "level/CoinController.h"
#include "level/ControllsController.h"
#include "level/DebugController.h"
#include "level/LevelController.h"
#include "level/LevelTags.h"
#include "level/ParticleSelfDestroy.h"
#include "level/ScoreController.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleEffect.h"
#include "services/RateUsController.h"

namespace dw {
namespace {

// The coin's sparkle: a one-shot burst of stars that removes itself when it has faded.
ObjectTemplate CoinSparkle() {
    return {"CoinSparkle", [](Scene& scene) -> SceneObject& {
                SceneObject& o = scene.CreateObject("CoinSparkle");
                auto& fx = o.AddComponent<ParticleEffect>();
                fx.texture = "fx/star";
                fx.looping = false;
                fx.duration = 0.3f;
                // With a rate of zero, the eight stars of the burst are the whole effect.
                fx.rate = 0.f;
                fx.burst = 8;
                fx.lifetime = 0.45f;
                fx.speed = 1.4f;
                fx.speedJitter = 0.8f;
                fx.spread = 360.f;
                fx.startSize = 0.16f;
                fx.endSize = 0.05f;
                fx.startColor = Color::Hex(0xffe07a);
                fx.endColor = Color{1.f, 0.9f, 0.5f, 0.f};
                fx.sortingOrder = 45;
                o.AddComponent<ParticleSelfDestroy>();
                return o;
            }};
}

}  // namespace

LevelBuild MakeLevelBuild(Scene& scene, const GameAssets& assets) {
    SceneObject& gc = scene.CreateObject("GameController");
    gc.tag = tags::kGameController;
    auto& level = gc.AddComponent<LevelController>();
    auto& score = gc.AddComponent<ScoreController>();
    auto& coins = gc.AddComponent<CoinController>();
    gc.AddComponent<CheckpointController>();
    // BuildPanels fetches this component from the same object for its prompt, so it has to be
    // added before then.
    gc.AddComponent<RateUsController>().storePageUrl = build::kStorePageUrl;
    // The console is a development aid: shipped levels keep it off.
    gc.AddComponent<DebugController>().isEnable = false;
    gc.AddComponent<ControllsController>();
    gc.AddComponent<CrashPose>();
    level.playerCarTemplates = MakeCarTemplates(assets.art);
    level.miniCars = MakeMiniCars(assets.art);
    coins.vfxTemplate = CoinSparkle();
    // Follows the order of LevelBuild's fields. `hud` is left at null, which BuildPanels takes to
    // mean that there is no HUD to put a pause button on.
    return {scene, assets, gc, level, score, coins};
}

}  // namespace dw
