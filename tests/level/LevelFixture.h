#pragma once
// Small level scenes for tests: the game-controller object with its controllers, the
// start position, the panels with the child layout the level controller expects, and
// car templates. Each test table entry adds what its behaviour looks up.

#include <memory>
#include <string>

#include "EngineHarness.h"
#include "level/CheckpointController.h"
#include "level/CoinController.h"
#include "level/LevelController.h"
#include "level/ScoreController.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "services/RateUsController.h"

namespace dw::test {

struct LevelOptions {
    bool challenge = false;
    bool tutorial = false;
    bool easy = false;
    int debugChooseCar = -1;
    int carTemplates = 2;
    Vec3 start{2.f, 3.f, 0.f};
};

/// A panel holding one container with `children` children named "0", "1", ...
inline SceneObject& MakePanel(Scene& s, const std::string& name, int children) {
    SceneObject& panel = s.CreateObject(name);
    SceneObject& container = s.CreateObject("Container", &panel);
    for (int i = 0; i < children; ++i) {
        SceneObject& c = s.CreateObject(std::to_string(i), &container);
        s.CreateObject("Label", &c);
    }
    panel.SetActive(false);
    return panel;
}

/// The level skeleton. The car templates build objects tagged "Player" named "Car0"...
inline void BuildCoreLevel(Scene& s, const LevelOptions& o) {
    SceneObject& start = s.CreateObject("StartPosition");
    start.tag = "StartPosition";
    start.SetLocalPosition(o.start);
    SceneObject& camera = s.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.SetLocalPosition({0.f, 0.f, -10.f});
    camera.AddComponent<Camera>();

    SceneObject& gc = s.CreateObject("GameController");
    gc.tag = "GameController";
    auto& level = gc.AddComponent<LevelController>();
    gc.AddComponent<ScoreController>();
    gc.AddComponent<CoinController>();
    gc.AddComponent<CheckpointController>();
    gc.AddComponent<RateUsController>();
    level.isChallange = o.challenge;
    level.isTutorial = o.tutorial;
    level.isEasy = o.easy;
    level.debugChooseCar = o.debugChooseCar;
    level.gameOverPanel = MakePanel(s, "GameOverPanel", 2);
    level.mapFinishPanel = MakePanel(s, "MapFinishPanel", 3);
    level.watchAdPanel = MakePanel(s, "WatchAdPanel", 4);
    for (int i = 0; i < o.carTemplates; ++i) {
        const std::string name = "Car" + std::to_string(i);
        level.playerCarTemplates.push_back({name, [name](Scene& scene) -> SceneObject& {
                                                SceneObject& car = scene.CreateObject(name);
                                                car.tag = "Player";
                                                return car;
                                            }});
    }
    if (o.challenge || o.tutorial) {
        SceneObject& car = s.CreateObject("SceneCar");
        car.tag = "Player";
    }
}

/// A harness whose scene 0 is a menu stand-in and scene 1 the level; the level is loaded.
struct LevelHarness {
    explicit LevelHarness(LevelOptions o = {}) : options(o) {
        SceneTable table;
        table.Add("MainMenu", [](Scene& s) { s.CreateObject("MainMenu"); });
        table.Add("Map1", [this](Scene& s) { BuildCoreLevel(s, options); });
        h = std::make_unique<EngineHarness>(std::move(table));
    }
    LevelHarness(const LevelHarness&) = delete;  // the scene builder points back here
    LevelHarness& operator=(const LevelHarness&) = delete;
    void Load(int frames = 1) {
        h->engine->LoadSceneNow(1);
        h->Frames(frames);
    }
    Engine& engine() { return *h->engine; }
    Store& store() { return *h->store; }
    SceneObject* gameController() { return engine().FindWithTag("GameController"); }
    LevelController& level() { return *gameController()->GetComponent<LevelController>(); }
    CheckpointController& checkpoints() {
        return *gameController()->GetComponent<CheckpointController>();
    }
    ScoreController& score() { return *gameController()->GetComponent<ScoreController>(); }
    CoinController& coins() { return *gameController()->GetComponent<CoinController>(); }
    bool Shown(const Ref<SceneObject>& panel) { return panel && panel->activeSelf(); }
    SceneObject* ContainerChild(const Ref<SceneObject>& panel, int i) {
        return panel->GetChild(0)->GetChild(i);
    }

    LevelOptions options;
    std::unique_ptr<EngineHarness> h;
};

}  // namespace dw::test
