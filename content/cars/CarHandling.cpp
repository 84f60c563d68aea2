#include "content/cars/CarHandling.h"

#include <algorithm>

namespace dw {
namespace {

using enum DriveWheels;

// Tyre levels' ballast, wheel radii a level.
constexpr float kAllWheelBallastDown = 0.4f;
constexpr float kAllWheelBallastForward = 0.15f;
constexpr float kRearBallastDown = 0.1f;

// One row per car, in garage order. Heavier bodies shrug off the motor's reaction (a
// light chassis with strong wheels flips); quick cars gain speed faster and brake harder.
constexpr CarHandling kCars[kCarTemplateCount] = {
    // Top speeds on the ground run from 7.5 m/s (Buggy) to 11.5 m/s (Rocket); the motor's
    // top speed follows from each car's wheel size at the level's scale.
    // drive speed maxSpeed slowing rotation jump mass wheel Hz damping grip travel
    // (boost tiltDamping): tilt torques give every car the same 24° a 0.15 s tap in the
    // air; the Monster's heavy wheels fight its tilt on the ground, so it tilts harder
    // against firmer damping. (ballast): the Monster's cab stands high over its wheels;
    // with its weight where the body's shape puts it, it went over backwards pulling away
    // with nose-up tilt held and on every climb from 25°, so its weight sits low and a
    // little forward, on its heavy axles.
    {All, 20.f, 2300.f, 6.f, 1000.f, 45, 12.f, 1.0f, 3.8f, 0.75f, 1.1f, 0.25f},    // Buggy
    {Rear, 22.f, 2450.f, 8.f, 1200.f, 50, 13.f, 1.1f, 4.0f, 0.7f, 1.05f, 0.25f},   // Jeep
    {Rear, 24.f, 2800.f, 10.f, 1200.f, 50, 14.f, 1.1f, 4.2f, 0.7f, 1.0f, 0.22f},   // Pickup
    {Rear, 30.f, 3650.f, 14.f, 960.f, 45, 11.f, 0.9f, 5.0f, 0.6f, 1.0f, 0.18f},   // Sports
    {All, 20.f, 1800.f, 8.f, 2400.f, 70, 16.f, 1.8f, 3.0f, 0.65f, 1.15f, 0.35f, 1.4f, 11.f, 0.3f, -0.8f},   // Monster
    {All, 28.f, 3650.f, 12.f, 920.f, 50, 12.f, 1.0f, 4.5f, 0.7f, 1.1f, 0.25f},    // Rally
    {All, 26.f, 3000.f, 12.f, 1150.f, 60, 13.f, 1.2f, 3.4f, 0.7f, 1.1f, 0.3f},     // Baja
    {All, 24.f, 3200.f, 8.f, 1020.f, 55, 12.f, 1.0f, 3.6f, 0.75f, 1.2f, 0.28f},    // Rover
    {Rear, 34.f, 4200.f, 16.f, 890.f, 45, 10.f, 0.9f, 5.0f, 0.55f, 1.0f, 0.18f},  // Rocket
};

}  // namespace

const CarHandling& HandlingOf(int index) {
    return kCars[std::clamp(index, 0, kCarTemplateCount - 1)];
}

CarHandling Upgraded(const CarHandling& base, const CarUpgrades& upgrades) {
    CarHandling h = base;
    const float engine = static_cast<float>(upgrades[UpgradePart::Engine]);
    const float tyres = static_cast<float>(upgrades[UpgradePart::Tyres]);
    const float springs = static_cast<float>(upgrades[UpgradePart::Suspension]);
    if (engine > 0.f) {
        // The engine raises the top speed only. A quicker spin-up would lift the front of
        // the tall cars: the Monster, which already rears 12° pulling away, went over on
        // its back with 3% more and ended slower than a stock one. Each level adds the
        // same step, small enough that level 5 still fits under the motor's bound.
        const float step = std::min(kEngineTopSpeedStep * base.maxSpeed,
                                    (kTopMotorSpeed - base.maxSpeed) / kTopUpgradeLevel);
        h.maxSpeed = base.maxSpeed + std::max(0.f, step) * engine;
    }
    h.wheelFriction = base.wheelFriction + 0.12f * tyres;
    // Climbs end with the car tipping back, not with the tyres slipping: grip alone gave
    // no steadier climb. Heavier tyres put their weight low. A rear-driven car needs its
    // weight over the rear tyres to climb, so only a car that drives all four gets it
    // forward too.
    if (tyres > 0.f) {
        const bool allFour = base.drive == DriveWheels::All;
        h.ballastUp = base.ballastUp - (allFour ? kAllWheelBallastDown : kRearBallastDown) * tyres;
        h.ballastForward = base.ballastForward + (allFour ? kAllWheelBallastForward : 0.f) * tyres;
    }
    if (springs > 0.f) {
        h.suspensionHz = base.suspensionHz * (1.f + 0.08f * springs);
        h.suspensionDamping = std::min(1.f, base.suspensionDamping + 0.04f * springs);
    }
    return h;
}

float BoostCapacityOf(const CarUpgrades& upgrades) {
    return 100.f + 20.f * static_cast<float>(upgrades[UpgradePart::Tank]);
}

}  // namespace dw
