// Keyboard tilt a player can steer with: in the air a short tap turns a car by a few tens
// of degrees and a held key at a steady rate a person can follow; on the ground the tilt
// keys hold a car's nose down a climb and never flip a car that stands level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "EngineHarness.h"
#include "LevelAssets.h"
#include "content/cars/CarHandling.h"
#include "content/cars/CarTemplates.h"
#include "content/levels/LevelLayers.h"
#include "level/CarController.h"
#include "level/LevelTags.h"
#include "platform/core/Scene.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace dw {
namespace {

constexpr float kDegrees = 57.2957795f;

// One car in a scene of its own, in the air far above anything, or standing on a slab
// that rises at `slopeDegrees`.
class TiltRig {
  public:
    TiltRig(int index, std::optional<float> slopeDegrees) {
        SceneTable table;
        table.Add("Tilt", [](Scene&) {});
        h_ = std::make_unique<test::EngineHarness>(std::move(table));
        h_->engine->LoadSceneNow(0);
        Scene& scene = h_->engine->activeScene();
        const ArtLibrary& art = test::LevelAssets().art;
        Vec2 at{0.f, 400.f};
        if (slopeDegrees) {
            // Flat for the car to stand on, then the slope: terrain pieces as a map lays them.
            const float rise = 196.f * std::tan(*slopeDegrees / kDegrees);
            Ground(scene, {{-20.f, -5.f}, {200.f, -5.f}, {200.f, 0.f}, {-20.f, 0.f}});
            if (rise > 0.f) Ground(scene, {{4.f, 0.f}, {200.f, 0.f}, {200.f, rise}});
            at = {0.f, CarRideHeight(art, index) + 0.05f};
        }
        car_ = &h_->engine->Instantiate(MakeCarTemplate(art, index), {at.x, at.y, 0.f});
        car_->SetLocalScale({kLevelCarScale, kLevelCarScale, kLevelCarScale});
        c_ = car_->GetComponent<CarController>();
        body_ = car_->GetComponent<Rigidbody2D>();
        c_->SetEnabled(true);
        h_->Frames(slopeDegrees ? 40 : 2);
        c_->go = true;
    }

    // Keys for `seconds` of frames of 1/60 s: −1 Left, +1 Right, 0 none.
    void Drive(float seconds, int tilt, bool gas = false) {
        c_->rotateLeft = tilt < 0;
        c_->rotateRight = tilt > 0;
        c_->gassClicked = gas;
        for (int f = 0; f < static_cast<int>(std::lround(seconds * 60.f)); ++f) {
            h_->Frames(1);
            turned_ += std::abs(body_->angularVelocity()) / 60.f;
            peakSpin_ = std::max(peakSpin_, std::abs(body_->angularVelocity()));
            worstTilt_ = std::max(worstTilt_, std::abs(Angle()));
        }
    }

    // Gas held for `seconds`; the nose-down key held whenever the nose rises more than 5°
    // above `slope`, as a player leans into a climb.
    void Climb(float seconds, float slope) {
        c_->gassClicked = true;
        for (int f = 0; f < static_cast<int>(std::lround(seconds * 60.f)); ++f) {
            c_->rotateRight = Angle() > slope + 5.f;
            h_->Frames(1);
            worstTilt_ = std::max(worstTilt_, std::abs(Angle()));
        }
        c_->rotateRight = false;
    }

    float Angle() const {
        return std::remainder(body_->rotation(), 360.f);
    }
    float x() const { return body_->position().x; }
    bool crashed() const { return !car_->activeInHierarchy(); }
    /// Degrees turned either way so far, the fastest spin, the widest attitude.
    float turned() const { return turned_; }
    float peakSpin() const { return peakSpin_; }
    float worstTilt() const { return worstTilt_; }

  private:
    static void Ground(Scene& scene, std::vector<Vec2> outline) {
        SceneObject& ground = scene.CreateObject("Ground");
        ground.layer = layers::kGround;
        ground.tag = tags::kMap;
        ground.AddComponent<PolygonCollider2D>(std::move(outline), Collider2DDef{.friction = 0.9f});
    }

    std::unique_ptr<test::EngineHarness> h_;
    SceneObject* car_ = nullptr;
    CarController* c_ = nullptr;
    Rigidbody2D* body_ = nullptr;
    float turned_ = 0.f, peakSpin_ = 0.f, worstTilt_ = 0.f;
};

struct AirTilt {
    float tap = 0.f;       ///< degrees a 0.15 s tap turns the car, until it comes to rest
    float holdRate = 0.f;  ///< fastest spin while a tilt key is held for 2 s, degrees a second
};

AirTilt MeasureAir(int car, int tilt) {
    AirTilt a;
    TiltRig tap(car, std::nullopt);
    tap.Drive(0.15f, tilt);
    tap.Drive(2.f, 0);
    a.tap = tap.turned();
    TiltRig hold(car, std::nullopt);
    hold.Drive(2.f, tilt);
    a.holdRate = hold.peakSpin();
    return a;
}

TEST(CarTilt, InTheAirATapTurnsACarTenToThirtyDegreesAndAHeldKeyAtMost360ASecond) {
    for (int car = 0; car < kCarTemplateCount; ++car) {
        for (int tilt : {-1, 1}) {
            const AirTilt a = MeasureAir(car, tilt);
            std::printf("car %d tilt %+d: tap %.1f deg, held %.0f deg/s\n", car, tilt, a.tap,
                        a.holdRate);
            EXPECT_GE(a.tap, 10.f) << "car " << car << " tilt " << tilt;
            EXPECT_LE(a.tap, 30.f) << "car " << car << " tilt " << tilt;
            EXPECT_LE(a.holdRate, 360.f) << "car " << car << " tilt " << tilt;
            EXPECT_GT(a.holdRate, 60.f) << "a held key still turns the car round in a jump";
        }
    }
}

// Standing level, either tilt key held for 4 s leaves the car on its wheels.
TEST(CarTilt, OnTheGroundAHeldTiltNeverFlipsALevelCar) {
    for (int car = 0; car < kCarTemplateCount; ++car)
        for (int tilt : {-1, 1}) {
            TiltRig rig(car, 0.f);
            rig.Drive(4.f, tilt);
            EXPECT_FALSE(rig.crashed()) << "car " << car << " tilt " << tilt;
            EXPECT_LT(rig.worstTilt(), 60.f) << "car " << car << " tilt " << tilt;
        }
}

// Standing level, the gas held with either tilt key for 4 s: the car pulls away on its
// wheels, its nose never more than 15° up or down, as every car does.
TEST(CarTilt, OnTheGroundGasWithAHeldTiltNeverFlipsALevelCar) {
    for (int car = 0; car < kCarTemplateCount; ++car)
        for (int tilt : {-1, 1}) {
            TiltRig rig(car, 0.f);
            rig.Drive(4.f, tilt, true);
            std::printf("car %d gas and tilt %+d on level ground: worst %.1f deg, %.1f m%s\n", car,
                        tilt, rig.worstTilt(), rig.x(), rig.crashed() ? " (crashed)" : "");
            EXPECT_FALSE(rig.crashed()) << "car " << car << " tilt " << tilt;
            EXPECT_LT(rig.worstTilt(), 15.f) << "car " << car << " tilt " << tilt;
        }
}

// Up a steep slope, leaning forward whenever the nose rises keeps the front wheels on it:
// every car climbs 25°, 30° and 35° so (20 m and more in 6 s), a car that tips over backwards on the gas alone
// climbs on, and leaning never turns a climb the car makes into a crash.
TEST(CarTilt, OnAClimbLeaningForwardKeepsTheCarOnItsWheels) {
    for (int car = 0; car < kCarTemplateCount; ++car)
        for (float slope : {25.f, 30.f, 35.f}) {
            TiltRig gasOnly(car, slope);
            gasOnly.Drive(6.f, 0, true);
            TiltRig leaning(car, slope);
            leaning.Climb(6.f, slope);
            std::printf("car %d on %.0f deg: gas only %.1f m%s, leaning %.1f m%s\n", car, slope,
                        gasOnly.x(), gasOnly.crashed() ? " (crashed)" : "", leaning.x(),
                        leaning.crashed() ? " (crashed)" : "");
            EXPECT_FALSE(leaning.crashed()) << "car " << car << " slope " << slope;
            EXPECT_GT(leaning.x(), 20.f) << "car " << car << " slope " << slope;
        }
    // The starter, the Rally and the Baja go over backwards on 30° with the gas alone.
    for (int car : {0, 5, 6}) {
        TiltRig gasOnly(car, 30.f);
        gasOnly.Drive(6.f, 0, true);
        TiltRig leaning(car, 30.f);
        leaning.Climb(6.f, 30.f);
        EXPECT_TRUE(gasOnly.crashed()) << "car " << car;
        EXPECT_FALSE(leaning.crashed()) << "car " << car;
        EXPECT_GT(leaning.x(), gasOnly.x() * 2.f) << "car " << car;
    }
}

}  // namespace
}  // namespace dw
