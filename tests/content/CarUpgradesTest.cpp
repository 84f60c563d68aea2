// The workshop: buying levels with gears, what is stored, and what each level does to the
// car that is built from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CarOnGround.h"
#include "EngineHarness.h"
#include "LevelAssets.h"
#include "support/CapturingLogSink.h"
#include "content/cars/CarHandling.h"
#include "content/cars/CarTemplates.h"
#include "content/menu/Workshop.h"
#include "level/CarController.h"
#include "level/LevelTags.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Slider.h"
#include "state/CarUpgrades.h"
#include "state/Keys.h"

namespace dw {
namespace {

TEST(CarUpgrades, StoredTextRoundTripsAndAnythingElseIsNoValue) {
    EXPECT_EQ(keys::CarUpgrades(3), "CarUpgrades3");
    CarUpgrades u;
    u[UpgradePart::Engine] = 2;
    u[UpgradePart::Tank] = 5;
    EXPECT_EQ(FormatCarUpgrades(u), "2|0|0|5");
    EXPECT_EQ(ParseCarUpgrades("2|0|0|5"), u);
    EXPECT_EQ(ParseCarUpgrades("0|0|0|0"), CarUpgrades{});
    for (const char* bad : {"", "1|2|3", "1|2|3|4|5", "1|2|3|6", "-1|0|0|0", "a|0|0|0",
                            "1|2|3|4|", "1||3|4", " 1|2|3|4", "1|2|3|4x"})
        EXPECT_FALSE(ParseCarUpgrades(bad)) << bad;
}

TEST(CarUpgrades, ADamagedValueReadsAsLevelZeroWithOneErrorLine) {
    auto store = Store::InMemory();
    CapturingLogSink log;
    EXPECT_EQ(ReadCarUpgrades(*store, 4), CarUpgrades{}) << "nothing stored";
    EXPECT_TRUE(log.Lines().empty());
    store->SetString(keys::CarUpgrades(4), "3|9|x");
    EXPECT_EQ(ReadCarUpgrades(*store, 4), CarUpgrades{});
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.HasFragment("CarUpgrades4"));
}

// Car 0 is worth 1500 gears to the workshop: 25, 50, 75, 100 and 125 a level, 1500 for
// all twenty levels; the last car (40 000) 670 up to 3 335 a level, 40 040 in all.
TEST(CarUpgrades, PricesRiseAndTwentyLevelsCostAboutTheCarAgain) {
    EXPECT_EQ(WorkshopCarValue(0), 1500);
    EXPECT_EQ(WorkshopCarValue(8), 40000);
    const int car0[5] = {25, 50, 75, 100, 125};
    for (int l = 1; l <= 5; ++l) EXPECT_EQ(UpgradePrice(1500, l), car0[l - 1]);
    for (int car = 0; car < 9; ++car) {
        const int value = WorkshopCarValue(car);
        int all = 0;
        for (int l = 1; l <= 5; ++l) {
            if (l > 1) {
                EXPECT_GT(UpgradePrice(value, l), UpgradePrice(value, l - 1));
            }
            all += 4 * UpgradePrice(value, l);
        }
        EXPECT_NEAR(all, value, value * 0.02) << "car " << car;
    }
}

TEST(CarUpgrades, BuyingTakesThePriceRefusesOneGearShortAndStopsAtLevelFive) {
    auto store = Store::InMemory();
    const int value = WorkshopCarValue(2);
    int spent = 0;
    for (int l = 1; l <= 5; ++l) {
        const int price = UpgradePrice(value, l);
        store->SetInt(keys::kCurrentMoney, price - 1);
        EXPECT_EQ(BuyCarUpgrade(*store, 2, value, UpgradePart::Tyres), UpgradePurchase::TooFewGears);
        EXPECT_EQ(store->GetInt(keys::kCurrentMoney), price - 1);
        EXPECT_EQ(ReadCarUpgrades(*store, 2)[UpgradePart::Tyres], l - 1);
        store->SetInt(keys::kCurrentMoney, price);
        EXPECT_EQ(BuyCarUpgrade(*store, 2, value, UpgradePart::Tyres), UpgradePurchase::Bought);
        EXPECT_EQ(store->GetInt(keys::kCurrentMoney), 0);
        spent += price;
    }
    EXPECT_EQ(store->GetString(keys::CarUpgrades(2)), "0|5|0|0");
    store->SetInt(keys::kCurrentMoney, 1000000);
    EXPECT_EQ(BuyCarUpgrade(*store, 2, value, UpgradePart::Tyres), UpgradePurchase::AtTopLevel);
    EXPECT_EQ(store->GetInt(keys::kCurrentMoney), 1000000);
    EXPECT_EQ(store->GetString(keys::CarUpgrades(2)), "0|5|0|0");
    EXPECT_FALSE(store->HasKey(keys::CarUpgrades(1))) << "other cars keep their parts";
    EXPECT_EQ(spent, 750);
}

// A car on a long flat slab, full gas from rest for `seconds`, boosting all the way
// when asked (the bar full at the start, as a level's reset leaves it).
struct FlatRun {
    float topSpeed = 0.f;
    float distance = 0.f;
    /// Game time the boost bar lasted (0 without boosting).
    float boostSeconds = 0.f;
    /// Game time the exhaust flame burned, and the speed lines streamed.
    float flameSeconds = 0.f;
    float linesSeconds = 0.f;
};

FlatRun DriveOnFlat(int index, const CarUpgrades& u, float seconds, bool boost = false) {
    SceneTable table;
    table.Add("Flat", [](Scene&) {});
    test::EngineHarness h(std::move(table));
    WriteCarUpgrades(*h.store, index, u);
    h.engine->LoadSceneNow(0);
    Scene& scene = h.engine->activeScene();
    test::GroundSlab(scene, 4000.f);
    SceneObject& bar = scene.CreateObject("BoostBar");
    bar.tag = tags::kBoostSlider;
    auto& slider = bar.AddComponent<ui::Slider>();
    slider.SetRange(0.f, 100.f);
    SceneObject& car = test::PlaceCar(*h.engine, index, 0.f, 0.05f);
    auto* c = car.GetComponent<CarController>();
    h.Frames(30);
    c->go = true;
    c->gassClicked = true;
    if (boost) c->StartSpeedBoost();
    auto* body = car.GetComponent<Rigidbody2D>();
    const float start = car.position().x;
    FlatRun run;
    const int frames = static_cast<int>(seconds * 60.f);
    for (int f = 0; f < frames; ++f) {
        h.Frames(1);
        run.topSpeed = std::max(run.topSpeed, body->velocity().x);
        if (boost && slider.value() > 0.f) run.boostSeconds = (f + 1) / 60.f;
        if (c->boostFlame && c->boostFlame->isEmitting()) run.flameSeconds += 1.f / 60.f;
        if (c->speedLines && c->speedLines->isEmitting()) run.linesSeconds += 1.f / 60.f;
    }
    run.distance = car.position().x - start;
    return run;
}

TEST(CarUpgrades, LevelZeroIsTheCarAsAuthoredAndEachLevelChangesItsPart) {
    for (int car = 0; car < kCarTemplateCount; ++car) {
        const CarHandling& base = HandlingOf(car);
        const CarHandling same = Upgraded(base, {});
        EXPECT_EQ(same.speed, base.speed);
        EXPECT_EQ(same.maxSpeed, base.maxSpeed);
        EXPECT_EQ(same.wheelFriction, base.wheelFriction);
        EXPECT_EQ(same.suspensionHz, base.suspensionHz);
        EXPECT_EQ(same.suspensionDamping, base.suspensionDamping);
        EXPECT_EQ(BoostCapacityOf({}), 100.f);
        CarHandling last = base;
        for (int l = 1; l <= 5; ++l) {
            CarUpgrades u;
            u.level.fill(l);
            const CarHandling up = Upgraded(base, u);
            EXPECT_EQ(up.speed, base.speed) << "the engine leaves the spin-up as authored";
            EXPECT_GT(up.maxSpeed, last.maxSpeed);
            EXPECT_LE(up.maxSpeed, kTopMotorSpeed);
            EXPECT_GT(up.wheelFriction, last.wheelFriction);
            EXPECT_GT(up.suspensionHz, last.suspensionHz);
            EXPECT_EQ(up.jumpForce, base.jumpForce);
            EXPECT_EQ(up.mass, base.mass);
            EXPECT_EQ(BoostCapacityOf(u), 100.f + 20.f * l) << "a second more boost a level";
            last = up;
        }
    }
}

TEST(CarUpgrades, TheBuiltCarCarriesItsStoredParts) {
    SceneTable table;
    table.Add("Garage", [](Scene&) {});
    test::EngineHarness h(std::move(table));
    h.store->SetString(keys::CarUpgrades(1), "2|3|4|5");
    h.store->SetString(keys::CarUpgrades(2), "oops");
    h.engine->LoadSceneNow(0);
    const ArtLibrary& art = test::LevelAssets().art;
    struct Case {
        int car;
        CarUpgrades u;
    };
    CarUpgrades fitted;
    fitted.level = {2, 3, 4, 5};
    for (const Case& k : {Case{0, {}}, Case{1, fitted}, Case{2, {}}}) {
        SceneObject& car = h.engine->Instantiate(MakeCarTemplate(art, k.car), {10.f * k.car, 5.f, 0.f});
        const CarHandling want = Upgraded(HandlingOf(k.car), k.u);
        auto* c = car.GetComponent<CarController>();
        EXPECT_EQ(c->speed, want.speed) << k.car;
        EXPECT_EQ(c->maxSpeed, want.maxSpeed) << k.car;
        EXPECT_EQ(c->boostCapacity, BoostCapacityOf(k.u)) << k.car;
        EXPECT_EQ(c->wheelJoint2DBack->suspension().frequency, want.suspensionHz) << k.car;
        EXPECT_EQ(c->wheelJoint2DBack->connectedBody()->gameObject().GetComponent<CircleCollider2D>()->friction(),
                  want.wheelFriction)
            << k.car;
    }
}

// Driven on real physics: every engine level raises every car's top speed on flat
// ground (m/s, levels 0 to 5):
//   car 0  7.44  7.89  8.34  8.79  9.24  9.68     car 5 10.51 10.91 11.39 11.78 12.18 12.66
//   car 1  8.28  8.79  9.23  9.74 10.25 10.68     car 6 11.05 11.71 12.37 13.03 13.69 14.26
//   car 2  8.84  9.36  9.88 10.40 10.92 11.44     car 7 10.04 10.63 11.23 11.82 12.42 13.01
//   car 3  9.95 10.35 10.75 11.15 11.55 11.96     car 8 11.45 11.54 11.63 11.81 11.90 12.00
//   car 4  9.49 10.11 10.63 11.25 11.77 12.29
// The last car's motor is close to the physics' bound from the start, so its levels add
// least. The Monster (car 4) used to rear over on its back with any engine level.
TEST(CarUpgrades, EveryEngineLevelRaisesEveryCarsTopSpeed) {
    for (int car = 0; car < kCarTemplateCount; ++car) {
        float last = 0.f;
        for (int l = 0; l <= kTopUpgradeLevel; ++l) {
            CarUpgrades u;
            u[UpgradePart::Engine] = l;
            const float top = DriveOnFlat(car, u, 8.f).topSpeed;
            EXPECT_GT(top, last + 0.05f) << "car " << car << " engine level " << l;
            last = top;
        }
    }
}

// Boosting from rest with the gas held gains ground in 3.5 s (the starter: 17.4 m without,
// 24.3 m with), with a flame at the exhaust for as long as the bar lasts, and each tank
// level keeps the bar going one second longer than the five of a stock tank.
TEST(CarUpgrades, BoostGainsGroundAndEachTankLevelAddsASecond) {
    const FlatRun plain = DriveOnFlat(0, {}, 3.5f);
    const FlatRun boosted = DriveOnFlat(0, {}, 3.5f, true);
    EXPECT_GT(boosted.distance, plain.distance * 1.3f);
    EXPECT_EQ(plain.flameSeconds, 0.f);
    EXPECT_EQ(plain.linesSeconds, 0.f);
    EXPECT_NEAR(boosted.flameSeconds, 3.5f, 0.05f);
    EXPECT_EQ(boosted.linesSeconds, boosted.flameSeconds) << "speed lines with the flame";
    for (int l : {0, 1, 3, 5}) {
        CarUpgrades u;
        u[UpgradePart::Tank] = l;
        const FlatRun run = DriveOnFlat(0, u, 12.f, true);
        EXPECT_NEAR(run.boostSeconds, 5.f + l, 0.6f) << "tank level " << l;
        EXPECT_NEAR(run.flameSeconds, run.boostSeconds, 0.05f) << "the flame goes out with the bar";
        EXPECT_EQ(run.linesSeconds, run.flameSeconds);
    }
}

// Full gas from 3 m before the foot of a straight 12 m slope of `degrees`: held when the
// car reaches the flat top without turning past 100°, within 15 s.
bool ClimbHeld(int index, const CarUpgrades& u, int degrees) {
    SceneTable table;
    table.Add("Slope", [](Scene&) {});
    test::EngineHarness h(std::move(table));
    WriteCarUpgrades(*h.store, index, u);
    h.engine->LoadSceneNow(0);
    Scene& scene = h.engine->activeScene();
    constexpr float kLength = 12.f;
    const float rise = kLength * std::tan(static_cast<float>(degrees) * 3.14159265f / 180.f);
    test::GroundOutline(scene, {{-30.f, -5.f}, {-30.f, 0.f}, {0.f, 0.f}, {kLength, rise},
                                {kLength + 30.f, rise}, {kLength + 30.f, -5.f}});
    SceneObject& car = test::PlaceCar(*h.engine, index, -3.f, 0.02f);
    auto* c = car.GetComponent<CarController>();
    h.Frames(30);
    c->go = true;
    c->gassClicked = true;
    for (int f = 0; f < 15 * 60; ++f) {
        h.Frames(1);
        const float turned = std::remainder(car.rotation(), 360.f);
        if (std::abs(turned) > 100.f) return false;
        if (car.position().x > kLength + 1.f) return true;
    }
    return false;
}

int SteepestClimbHeld(int index, const CarUpgrades& u) {
    int steepest = 0;
    for (int degrees = 6; degrees <= 60; ++degrees)
        if (ClimbHeld(index, u, degrees)) steepest = degrees;
    return steepest;
}

// The steepest climb held (degrees) for tyre levels 0 to 5, on real physics:
//   car 0 27 48 50 51 53 54   car 3 41 42 43 44 45 46   car 6 22 48 51 52 53 55
//   car 1 32 35 41 46 48 48   car 4 28 50 51 53 54 56   car 7 49 50 51 53 54 55
//   car 2 37 41 46 47 47 48   car 5 16 25 50 51 52 54   car 8 42 44 45 47 47 48
// Grip alone gave none of this (the starter: 27 25 25 25 24 24): the cars tip back.
TEST(CarUpgrades, EveryTyreLevelHoldsASteeperClimb) {
    for (int car = 0; car < kCarTemplateCount; ++car) {
        const int stock = SteepestClimbHeld(car, {});
        int last = stock;
        for (int l = 1; l <= kTopUpgradeLevel; ++l) {
            CarUpgrades u;
            u[UpgradePart::Tyres] = l;
            const int held = SteepestClimbHeld(car, u);
            EXPECT_GE(held, last) << "car " << car << " tyre level " << l;
            EXPECT_GT(held, stock) << "car " << car << " tyre level " << l;
            last = held;
        }
        EXPECT_GE(last, stock + 5) << "car " << car;
    }
}

TEST(CarUpgrades, TyresPutTheirWeightLowAndLevelZeroLeavesTheBodyAsAuthored) {
    SceneTable table;
    table.Add("Garage", [](Scene&) {});
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    const ArtLibrary& art = test::LevelAssets().art;
    for (int car : {0, 1, 4}) {
        h.store->SetString(keys::CarUpgrades(car), "0|0|0|0");
        SceneObject& stock = h.engine->Instantiate(MakeCarTemplate(art, car), {0.f, 5.f, 0.f});
        h.store->SetString(keys::CarUpgrades(car), "0|3|0|0");
        SceneObject& shod = h.engine->Instantiate(MakeCarTemplate(art, car), {0.f, 5.f, 0.f});
        auto* a = stock.GetComponent<Rigidbody2D>();
        auto* b = shod.GetComponent<Rigidbody2D>();
        const CarHandling& authored = HandlingOf(car);
        const float r = art.Car(car).wheelRadius;
        EXPECT_EQ(a->centerOfMassShift(),
                  (Vec2{authored.ballastForward * r, authored.ballastUp * r}))
            << car;
        EXPECT_LT(b->centerOfMass().y, a->centerOfMass().y) << car;
        if (HandlingOf(car).drive == DriveWheels::All) {
            EXPECT_GT(b->centerOfMass().x, a->centerOfMass().x) << car;
        } else {
            EXPECT_NEAR(b->centerOfMass().x, a->centerOfMass().x, 1e-5f) << car;
        }
        EXPECT_NEAR(b->mass(), a->mass(), 1e-4f) << "the body's weight is the car's";
    }
}

}  // namespace
}  // namespace dw
