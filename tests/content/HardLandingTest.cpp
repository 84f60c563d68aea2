// Hard landings on real physics: the car dropped from a height comes down hard (one
// landing, dust at the tyres, the camera jolts), a small drop or a crest driven over at
// full gas does not.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CarOnGround.h"
#include "EngineHarness.h"
#include "level/CameraController.h"
#include "level/CarController.h"
#include "level/LandingDetector.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEffect.h"

namespace dw {
namespace {

struct Landings {
    std::vector<HardLanding> heard;
    int landings = 0;
    float lastImpact = 0.f;
    float cameraJolt = 0.f;
    int dustParticles = 0;
};

// Car `index` starts `height` metres above its ride height over `ground` (a list of
// outline points, or a flat slab when empty), with the gas held for `seconds` when
// `drive`.
Landings DropOrDrive(int index, float height, float seconds, bool drive,
             std::vector<Vec2> ground = {}) {
    SceneTable table;
    table.Add("Drop", [](Scene&) {});
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    Scene& scene = h.engine->activeScene();
    scene.physics().SetGravity({0.f, -9.81f});
    if (ground.empty())
        test::GroundSlab(scene, 400.f);
    else
        test::GroundOutline(scene, std::move(ground));
    SceneObject& car = test::PlaceCar(*h.engine, index, 0.f, 0.02f, height);
    auto* c = car.GetComponent<CarController>();
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<CameraController>();

    Landings out;
    auto* detector = car.GetComponent<LandingDetector>();
    EXPECT_NE(detector, nullptr);
    if (!detector) return out;
    detector->AddListener([&out](const HardLanding& l) { out.heard.push_back(l); });
    if (drive) {
        c->go = true;
        c->gassClicked = true;
    }
    std::vector<ParticleEffect*> dust;
    for (const char* name : {"RearWheelDust", "FrontWheelDust"})
        for (SceneObject* child : car.children())
            if (child->name == name)
                for (auto* fx : child->GetComponents<ParticleEffect>())
                    if (!fx->looping) dust.push_back(fx);
    EXPECT_EQ(dust.size(), 2u);
    const int frames = static_cast<int>(seconds * 60.f);
    for (int f = 0; f < frames; ++f) {
        h.Frames(1);
        const Vec2 jolt = camera.shakeOffset();
        out.cameraJolt = std::max(out.cameraJolt, std::abs(jolt.x) + std::abs(jolt.y));
        for (ParticleEffect* fx : dust) out.dustParticles = std::max(out.dustParticles, fx->particleCount());
    }
    EXPECT_EQ(detector->hardLandings, static_cast<int>(out.heard.size()));
    out.landings = detector->landings;
    out.lastImpact = detector->lastImpactSpeed;
    return out;
}

TEST(HardLanding, ADropFromAHeightIsOneHardLandingWithDustAndAJolt) {
    for (int car : {0, 4, 8}) {
        const Landings l = DropOrDrive(car, 2.f, 3.f, false);
        ASSERT_EQ(l.heard.size(), 1u) << "car " << car;
        // 2 m of free fall lands at about 6.3 m/s.
        EXPECT_GT(l.heard[0].impactSpeed, 5.f) << "car " << car;
        EXPECT_LT(l.heard[0].impactSpeed, 7.f) << "car " << car;
        EXPECT_GT(l.dustParticles, 5) << "car " << car;
        EXPECT_GT(l.cameraJolt, 0.01f) << "car " << car;
    }
}

TEST(HardLanding, ASmallDropIsNoHardLanding) {
    for (int car : {0, 4, 8}) {
        const Landings l = DropOrDrive(car, 0.5f, 3.f, false);
        EXPECT_TRUE(l.heard.empty()) << "car " << car;
        EXPECT_EQ(l.landings, 1) << "car " << car;
        EXPECT_EQ(l.dustParticles, 0) << "car " << car;
        EXPECT_EQ(l.cameraJolt, 0.f) << "car " << car;
    }
}

// A rounded hill 1.5 m high and 16 m long (slopes up to 16°, like the easy maps' crests),
// driven over at full gas: the fast cars leave the ground at the top and come down on
// the far slope, softly.
TEST(HardLanding, ACrestDrivenOverAtFullGasIsNoHardLanding) {
    std::vector<Vec2> hill = {{-50.f, -5.f}, {-50.f, 0.f}};
    for (int i = 0; i <= 16; ++i) {
        const float t = i / 16.f;
        hill.push_back({5.f + 16.f * t, 0.75f * (1.f - std::cos(t * 6.2831853f))});
    }
    hill.insert(hill.end(), {{200.f, 0.f}, {200.f, -5.f}});
    for (int car : {0, 3, 6, 8}) {
        const Landings l = DropOrDrive(car, 0.f, 8.f, true, hill);
        EXPECT_TRUE(l.heard.empty()) << "car " << car << " landed at "
                                     << (l.heard.empty() ? 0.f : l.heard[0].impactSpeed);
        if (car != 0) {
            EXPECT_GE(l.landings, 1) << "car " << car << " flew off the top";
            EXPECT_GT(l.lastImpact, 0.5f) << "car " << car;
        }
    }
}

TEST(HardLanding, ImpactIsTheVerticalSpeedTheGroundTookOut) {
    const float g = -9.81f, dt = 0.02f;
    // Falling at 6 m/s, stopped dead in one step.
    EXPECT_NEAR(LandingDetector::ImpactSpeed(-6.f, 0.f, g, dt), 6.f + 9.81f * dt, 1e-4f);
    // Free fall: nothing taken out.
    EXPECT_NEAR(LandingDetector::ImpactSpeed(-6.f, -6.f + g * dt, g, dt), 0.f, 1e-4f);
    // Pulled down harder than gravity reads as no impact, never a negative one.
    EXPECT_EQ(LandingDetector::ImpactSpeed(0.f, -3.f, g, dt), 0.f);
}

}  // namespace
}  // namespace dw
