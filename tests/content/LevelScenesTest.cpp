// Every map scene holds what the level's behaviours look up: the tagged objects and
// widgets, the progress bar paths, the panels' child structure, one car per template, the
// coins under holders, and a finish reachable over the terrain.

#include <gtest/gtest.h>

#include <string>

#include "EngineHarness.h"
#include "LevelAssets.h"
#include "content/GameScenes.h"
#include "content/levels/LevelLayers.h"
#include "level/BackgroundLoop.h"
#include "level/BoostController.h"
#include "level/CameraController.h"
#include "level/CarButtonInputController.h"
#include "level/CarController.h"
#include "level/CheckpointController.h"
#include "level/Coin.h"
#include "level/CoinController.h"
#include "level/ControllsController.h"
#include "level/DebugController.h"
#include "level/LevelController.h"
#include "level/RockfallController.h"
#include "level/ScoreController.h"
#include "level/SemaphorController.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/RateUsController.h"
#include "support/CapturingLogSink.h"

namespace dw {
namespace {

struct MapScene {
    int buildIndex;
    std::string name;
    bool easy;
};

std::vector<MapScene> AllMaps() {
    std::vector<MapScene> maps;
    for (int n = 1; n <= 8; ++n) maps.push_back({n, "Map" + std::to_string(n), false});
    for (int n = 1; n <= 8; ++n) maps.push_back({n + 8, "Map" + std::to_string(n) + "easy", true});
    return maps;
}

TEST(SceneTable, MenuMapsTutorialAndDailiesSitAtTheirIndices) {
    const SceneTable table = MakeGameScenes(test::LevelAssets());
    EXPECT_EQ(table.NameOf(0), "MainMenu");
    for (const MapScene& m : AllMaps()) EXPECT_EQ(table.IndexOf(m.name), m.buildIndex) << m.name;
    EXPECT_TRUE(table.IndexOf("MapTutorial").has_value());
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(table.IndexOf("Daily" + std::to_string(n)).has_value());
}

// All objects of the active scene with `tag`, active or not.
std::vector<SceneObject*> Tagged(Engine& e, const std::string& tag) {
    std::vector<SceneObject*> out;
    e.ForEachObject([&](SceneObject& o) {
        if (o.tag == tag && &o.scene() == &e.activeScene()) out.push_back(&o);
    });
    return out;
}

template <class T>
T* On(Engine& e, const char* tag) {
    SceneObject* o = e.FindWithTag(tag);
    return o ? o->GetComponent<T>() : nullptr;
}

class LevelSceneTest : public ::testing::TestWithParam<MapScene> {
  protected:
    LevelSceneTest() : h(MakeGameScenes(test::LevelAssets())) {}
    Engine& engine() { return *h.engine; }
    test::EngineHarness h;
};

TEST_P(LevelSceneTest, HoldsWhatTheBehavioursLookUp) {
    const MapScene& m = GetParam();
    CapturingLogSink log;
    engine().LoadSceneNow(m.buildIndex);
    Engine& e = engine();
    EXPECT_EQ(e.activeScene().name(), m.name);

    // Before the first frame every control of both schemes is active, as the control
    // set-up expects when it looks them up.
    EXPECT_NE(On<ui::Joystick>(e, "GasJoy"), nullptr);
    EXPECT_NE(On<ui::Joystick>(e, "RotationJoy"), nullptr);
    for (const char* tag : {"Gass", "Reverse", "RotateLeft", "RotateRight"}) {
        EXPECT_NE(On<ui::Button>(e, tag), nullptr) << tag;
        EXPECT_NE(On<CarButtonInputController>(e, tag), nullptr) << tag;
    }
    EXPECT_NE(On<BoostController>(e, "BoostButton"), nullptr);
    ASSERT_NE(On<ui::Slider>(e, "BoostSlider"), nullptr);
    EXPECT_EQ(On<ui::Slider>(e, "BoostSlider")->maxValue(), 100.f);
    EXPECT_NE(On<ui::Text>(e, "HUDMoneyText"), nullptr);
    auto* banner = On<Animator>(e, "CheckpointText");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->HasState("CheckpointTextAnimations"));
    ASSERT_EQ(Tagged(e, "DebugPanel").size(), 1u);
    EXPECT_NE(Tagged(e, "DebugPanel")[0]->GetComponentInChildren<ui::Text>(true), nullptr);
    ASSERT_NE(e.FindPath("Canvas HUD/ProgressText"), nullptr);
    EXPECT_NE(e.FindPath("Canvas HUD/ProgressText")->GetComponent<ui::Text>(), nullptr);
    ASSERT_NE(e.FindPath("Canvas HUD/ProgressSlider"), nullptr);
    EXPECT_NE(e.FindPath("Canvas HUD/ProgressSlider")->GetComponent<ui::Slider>(), nullptr);
    ASSERT_NE(e.FindPath("Canvas HUD/ProgressSlider/Handle Slide Area/Handle"), nullptr);

    // The game-controller object carries every controller, once.
    ASSERT_EQ(Tagged(e, "GameController").size(), 1u);
    SceneObject& gc = *Tagged(e, "GameController")[0];
    auto* level = gc.GetComponent<LevelController>();
    ASSERT_NE(level, nullptr);
    EXPECT_NE(gc.GetComponent<ScoreController>(), nullptr);
    EXPECT_NE(gc.GetComponent<CoinController>(), nullptr);
    EXPECT_NE(gc.GetComponent<CheckpointController>(), nullptr);
    EXPECT_NE(gc.GetComponent<RateUsController>(), nullptr);
    EXPECT_NE(gc.GetComponent<DebugController>(), nullptr);
    EXPECT_NE(gc.GetComponent<ControllsController>(), nullptr);
    EXPECT_EQ(level->isEasy, m.easy);
    EXPECT_FALSE(level->isChallange);
    EXPECT_FALSE(level->isTutorial);
    EXPECT_EQ(level->playerCarTemplates.size(), 9u);
    EXPECT_EQ(level->miniCars.size(), 9u);

    // The start position is one object, tagged and named.
    ASSERT_EQ(Tagged(e, "StartPosition").size(), 1u);
    EXPECT_EQ(Tagged(e, "StartPosition")[0]->name, "StartPosition");
    EXPECT_EQ(e.Find("StartPosition"), Tagged(e, "StartPosition")[0]);

    // The car of the stored index (0 when absent), made by the level controller.
    ASSERT_EQ(Tagged(e, "Player").size(), 1u);
    SceneObject& car = *Tagged(e, "Player")[0];
    EXPECT_EQ(level->player.get(), &car);
    EXPECT_EQ(car.localScale(), (Vec3{0.3f, 0.3f, 0.3f}));
    ASSERT_NE(car.GetComponent<CarController>(), nullptr);
    EXPECT_TRUE(car.GetComponent<CarController>()->enabled());

    // Panels: the container first, its children where the level controller reaches.
    for (const Ref<SceneObject>* panel :
         {&level->gameOverPanel, &level->mapFinishPanel, &level->watchAdPanel}) {
        ASSERT_TRUE(*panel);
        EXPECT_FALSE((*panel)->activeSelf());
        ASSERT_NE((*panel)->GetChild(0), nullptr);
    }
    EXPECT_GE(level->gameOverPanel->GetChild(0)->childCount(), 2);
    SceneObject* results = level->mapFinishPanel->GetChild(0)->GetChild(1);
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->childCount(), 2);
    EXPECT_NE(results->GetChild(0)->GetComponent<ui::Text>(), nullptr);
    EXPECT_NE(results->GetChild(1)->GetComponent<ui::Text>(), nullptr);
    EXPECT_NE(level->mapFinishPanel->GetChild(0)->GetChild(2), nullptr);
    SceneObject* offer = level->watchAdPanel->GetChild(0);
    ASSERT_NE(offer->GetChild(2), nullptr);
    ASSERT_NE(offer->GetChild(3), nullptr);
    ASSERT_NE(offer->GetChild(3)->GetChild(0), nullptr);
    EXPECT_NE(offer->GetChild(3)->GetChild(0)->GetComponent<ui::Text>(), nullptr);

    // Camera and parallax rows.
    SceneObject* camera = e.FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<Camera>(), nullptr);
    EXPECT_NE(camera->GetComponent<CameraController>(), nullptr);
    ASSERT_NE(camera->GetComponent<BackgroundLoop>(), nullptr);
    EXPECT_EQ(camera->GetComponent<BackgroundLoop>()->layers.size(), 3u);

    // Terrain pieces are crash surfaces on the ground layer.
    const auto pieces = Tagged(e, "Map");
    EXPECT_GE(pieces.size(), 2u);
    for (SceneObject* p : pieces) {
        EXPECT_NE(p->GetComponent<PolygonCollider2D>(), nullptr) << p->name;
        EXPECT_EQ(p->layer, layers::kGround);
    }

    // Every coin under a holder; pickups and zones on their behaviours.
    const auto coins = Tagged(e, "Coin");
    EXPECT_GE(coins.size(), 20u);
    for (SceneObject* c : coins) {
        ASSERT_NE(c->parent(), nullptr);
        EXPECT_EQ(c->parent()->childCount(), 1);
        EXPECT_NE(c->GetComponent<Coin>(), nullptr);
        ASSERT_NE(c->GetComponent<CircleCollider2D>(), nullptr);
        EXPECT_TRUE(c->GetComponent<CircleCollider2D>()->isTrigger());
    }
    EXPECT_GE(Tagged(e, "Checkpoint").size(), 1u);
    EXPECT_GE(Tagged(e, "PrizeNode").size(), 1u);
    EXPECT_GE(Tagged(e, "SlowdownTime").size(), 1u);
    EXPECT_EQ(Tagged(e, "SlowdownTime").size(), Tagged(e, "NormalTime").size());
    ASSERT_EQ(Tagged(e, "EndFlag").size(), 1u);
    if (!m.easy) {
        EXPECT_NE(e.FindComponent<RockfallController>(), nullptr);
    }
    EXPECT_NE(e.FindComponent<SemaphorController>(), nullptr);

    // The finish: the finish line at the flag, and ground under every metre up to it.
    auto* score = gc.GetComponent<ScoreController>();
    SceneObject& flag = *Tagged(e, "EndFlag")[0];
    ASSERT_TRUE(score->FinishLine);
    EXPECT_FLOAT_EQ(score->FinishLine->position().x, flag.position().x);
    const float startX = Tagged(e, "StartPosition")[0]->position().x;
    EXPECT_GT(flag.position().x, startX + 200.f);
    const PhysicsWorld& physics = e.activeScene().physics();
    float lastY = 0.f;
    for (float x = startX; x <= flag.position().x; x += 1.f) {
        const auto hit =
            physics.Raycast({x, 200.f}, {0.f, -1.f}, 400.f, LayerMask::Of({layers::kGround}));
        ASSERT_TRUE(hit.has_value()) << "no ground at x = " << x;
        if (x > startX) {
            EXPECT_LT(std::abs(hit->point.y - lastY), 1.2f) << "a wall at x = " << x;
        }
        lastY = hit->point.y;
    }

    // Every picture the scene names exists.
    EXPECT_FALSE(log.HasFragment("no picture named")) << m.name;

    // After the first frame the stored scheme (buttons) shows and the offer shows its price.
    h.Frames(1);
    EXPECT_EQ(e.FindWithTag("GasJoy"), nullptr);
    EXPECT_NE(e.FindWithTag("Gass"), nullptr);
    EXPECT_EQ(offer->GetChild(3)->GetChild(0)->GetComponent<ui::Text>()->text(), "100");
}

INSTANTIATE_TEST_SUITE_P(AllMaps, LevelSceneTest, ::testing::ValuesIn(AllMaps()),
                         [](const auto& info) { return info.param.name; });

// The lights beep at 0.6 s and 1.2 s (index 0) and 1.8 s (index 1) of game time, and the
// run is released with the last beep.
TEST(StartLights, ReleaseTheCarAtOnePointEightSeconds) {
    test::EngineHarness h(MakeGameScenes(test::LevelAssets()));
    h.engine->LoadSceneNow(1);
    h.Frames(1);
    auto* car = h.engine->FindWithTag("Player")->GetComponent<CarController>();
    auto* score = h.engine->FindWithTag("GameController")->GetComponent<ScoreController>();
    h.RunFor(1.7);
    EXPECT_FALSE(car->go);
    EXPECT_FALSE(score->go);
    h.RunFor(0.15);
    EXPECT_TRUE(car->go);
    EXPECT_TRUE(score->go);
}

}  // namespace
}  // namespace dw
