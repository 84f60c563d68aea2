// A hard landing is felt in the player's pad: the car dropped from 2 m rumbles it once, as
// hard as it came down; a half-metre drop shakes nothing.

#include <gtest/gtest.h>

#include <vector>

#include "CarOnGround.h"
#include "EngineHarness.h"
#include "level/CarController.h"
#include "platform/core/Scene.h"
#include "platform/input/Haptics.h"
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
    test::GroundSlab(scene, 400.f);
    test::PlaceCar(*h.engine, 0, 0.f, 0.02f, height);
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
