/*
 * Runs the camera follow, coin and checkpoint controllers in tiny scenes built by hand, without
 * the shared level fixture. Each test registers a scene builder in a table, hands the table to an
 * engine harness, loads scene 0 and then steps frames by hand. The frame count between a change
 * and its check matters, because the camera needs one frame to find the car and another to move.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "level/CameraController.h"
#include "level/CheckpointController.h"
#include "level/Coin.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"

namespace dw::test {
namespace {

TEST(CameraController, DefaultsPutCameraAtCarPlusOffsetEveryFrame) {
    SceneTable table;
    table.Add("S", [](Scene& s) {
        s.CreateObject("Camera").AddComponent<CameraController>();
        // The second camera differs only in dead zone and offset, so both are judged against the
        // same car movement.
        SceneObject& band = s.CreateObject("BandCamera");
        auto& c = band.AddComponent<CameraController>();
        c.deadZone = -1.f;
        c.offset = {0.5f, 0.f};
        band.SetLocalPosition({0.5f, 0.f, -10.f});
    });
    EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    h.Frames(2);
    SceneObject* cam = h.engine->Find("Camera");
    EXPECT_EQ(cam->position(), (Vec3{0.f, 0.f, 0.f})) << "no car yet: stays and looks again";
    SceneObject& car = h.engine->activeScene().CreateObject("Car");
    car.tag = "Player";
    car.SetLocalPosition({10.f, 4.f, 0.f});
    h.Frames(1);  // finds the car
    h.Frames(1);
    // The default offset shows in the numbers: 10 + 2.2 = 12.2 and 4 + 1.1 = 5.1, with z at -10
    // whatever the car's own z.
    EXPECT_EQ(cam->position(), (Vec3{12.2f, 5.1f, -10.f}));
    EXPECT_EQ(h.engine->Find("BandCamera")->position(), (Vec3{10.5f, 4.f, -10.f}));
    car.SetLocalPosition({10.3f, 4.f, 0.f});
    h.Frames(1);
    EXPECT_EQ(cam->position(), (Vec3{12.5f, 5.1f, -10.f}));
    // A negative dead zone leaves a band around the car where the camera stays.
    EXPECT_EQ(h.engine->Find("BandCamera")->position(), (Vec3{10.5f, 4.f, -10.f}));
}

TEST(CameraController, FollowsTheDrawnPoseBetweenPhysicsSteps) {
    SceneTable table;
    table.Add("S", [](Scene& s) {
        s.CreateObject("Camera").AddComponent<CameraController>();
        SceneObject& car = s.CreateObject("Car");
        car.tag = "Player";
        car.AddComponent<Rigidbody2D>(Rigidbody2DDef{.gravityScale = 0.f, .velocity = {6.f, 0.f}});
    });
    EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    // Four frames give 0.05 s, enough for the camera to find the car before measuring starts.
    h.Frames(4, 0.0125f);
    SceneObject* cam = h.engine->Find("Camera");
    // At 80 frames per second a physics step comes every 1.6 frames: the car's object moves
    // in jumps, its drawn pose and the camera on it move every frame by the same amount.
    float last = cam->position().x;
    for (int i = 0; i < 8; ++i) {
        h.Frames(1, 0.0125f);
        const float x = cam->position().x;
        // At speed 6 a frame of 0.0125 s covers 0.075. Following the stepped position would give 0
        // on some frames and 0.12 on others, both outside the tolerance.
        EXPECT_NEAR(x - last, 6.f * 0.0125f, 0.01f) << i;
        last = x;
    }
}

TEST(CoinAndCheckpoint, AuthoredZerosBecomeDefaultsAndCheckpointStartsAtStart) {
    SceneTable table;
    table.Add("S", [](Scene& s) {
        s.CreateObject("Plain").AddComponent<Coin>();
        auto& rich = s.CreateObject("Rich").AddComponent<Coin>();
        rich.value = 5;
        rich.score = 3;
        SceneObject& start = s.CreateObject("StartPosition");
        start.tag = "StartPosition";
        start.SetLocalPosition({-4.f, 2.5f, 1.f});
        s.CreateObject("GameController").AddComponent<CheckpointController>();
    });
    EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    auto* checkpoints = h.engine->Find("GameController")->GetComponent<CheckpointController>();
    // No frame has run yet, so loading the scene alone must set the checkpoint. The start's z of 1
    // is dropped.
    EXPECT_EQ(checkpoints->GetLastCheckpoint(), (Vec2{-4.f, 2.5f})) << "taken when created";
    h.Frames(1);
    const Coin* plain = h.engine->Find("Plain")->GetComponent<Coin>();
    const Coin* rich = h.engine->Find("Rich")->GetComponent<Coin>();
    EXPECT_EQ(plain->GetValue(), 1);
    EXPECT_EQ(plain->GetScore(), 10);
    EXPECT_EQ(rich->GetValue(), 5);
    EXPECT_EQ(rich->GetScore(), 3);
    checkpoints->SetNewCheckpoint({30.f, 1.f});
    EXPECT_EQ(checkpoints->lastChecktpoint, (Vec2{30.f, 1.f}));
}

}  // namespace
}  // namespace dw::test
