// A hard landing is felt in the player's pad: the car dropped from 2 m rumbles it once, as
// hard as it came down; a half-metre drop shakes nothing.

#include <gtest/gtest.h>

#include <vector>

#include "EngineHarness.h"
#include "LevelAssets.h"
#include "content/cars/CarTemplates.h"
#include "content/levels/LevelLayers.h"
#include "level/CarController.h"
#include "platform/core/Scene.h"
#include "platform/input/Haptics.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace dw {
namespace {

struct RecordingHaptics : Haptics {
    void Rumble(float strength, float seconds) override { calls.push_back({strength, seconds}); }
    std::vector<Vec2> calls;
};

std::vector<Vec2> RumblesOfADrop(float height) {
    SceneTable table;
    table.Add("Drop", [](Scene&) {});
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    Scene& scene = h.engine->activeScene();
    scene.physics().SetGravity({0.f, -9.81f});
    SceneObject& slab = scene.CreateObject("Ground");
    slab.layer = layers::kGround;
    slab.AddComponent<BoxCollider2D>(Vec2{400.f, 2.f}, Collider2DDef{.friction = 1.f});
    slab.SetPosition({0.f, -1.f, 0.f});
    const ArtLibrary& art = test::LevelAssets().art;
    SceneObject& car = h.engine->Instantiate(
        MakeCarTemplate(art, 0), {0.f, CarRideHeight(art, 0) + 0.02f + height, 0.f});
    car.SetLocalScale({kLevelCarScale, kLevelCarScale, kLevelCarScale});
    car.GetComponent<CarController>()->SetEnabled(true);
    RecordingHaptics haptics;
    h.engine->input().SetHaptics(&haptics);
    h.Frames(180);
    h.engine->input().SetHaptics(nullptr);
    return haptics.calls;
}

TEST(LandingRumble, AHardLandingRumblesThePadAsHardAsItCameDown) {
    const std::vector<Vec2> hard = RumblesOfADrop(2.f);
    ASSERT_EQ(hard.size(), 1u);
    // About 6.3 m/s against the 4.5 that makes a landing hard: 0.7 of the motors.
    EXPECT_GT(hard[0].x, 0.55f);
    EXPECT_LT(hard[0].x, 0.8f);
    EXPECT_FLOAT_EQ(hard[0].y, 0.2f);
    EXPECT_TRUE(RumblesOfADrop(0.5f).empty());
}

}  // namespace
}  // namespace dw
