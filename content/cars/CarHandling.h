#pragma once
// How each of the nine cars drives: its driven wheels, motor, tilt, jump, weight and
// suspension. Car 0 is the forgiving starter; later cars are faster and livelier.

#include "state/CarUpgrades.h"

namespace dw {

enum class DriveWheels { Front, Rear, All };

struct CarHandling {
    DriveWheels drive = DriveWheels::All;
    /// Motor speed gained per physics step at full gas, degrees per second.
    float speed = 20.f;
    /// Top motor speed, degrees per second. Box2D turns a body at most a quarter turn a
    /// step (4500 degrees per second at 50 steps a second), so this stays well below it.
    float maxSpeed = 2000.f;
    /// Motor speed lost per physics step when coasting: the engine brake.
    float slowingSpeed = 10.f;
    /// Tilt torque factor (the car applies a torque of rotationSpeed × step length).
    float rotationSpeed = 1000.f;
    /// Upward impulse of a jump, N·s.
    int jumpForce = 40;
    /// Mass of the body, and of each wheel, in kg, whatever the car's scale.
    float mass = 10.f;
    float wheelMass = 1.f;
    /// Suspension spring frequency (Hz) and damping ratio.
    float suspensionHz = 4.f;
    float suspensionDamping = 0.7f;
    /// Tyre grip.
    float wheelFriction = 1.f;
    /// How far a wheel travels along its spring either way, in template units.
    float suspensionTravel = 0.25f;
    /// How much quicker and faster the motor runs while boosting.
    float boostMotor = 1.4f;
    /// Angular damping of the body in the air, and on the ground while a tilt key is
    /// held, per second: a tilt turns the car at a steady rate and stops with the key.
    float tiltDamping = 5.f;
    /// Where the centre of mass sits from where the body's shape puts it, in wheel radii
    /// (forward, up): the Monster's heavy axles as authored, and workshop tyres.
    float ballastForward = 0.f;
    float ballastUp = 0.f;
};

inline constexpr int kCarTemplateCount = 9;

/// Handling of car `index` (0..8, clamped).
const CarHandling& HandlingOf(int index);

/// The motor's top speed an engine upgrade may reach, below Box2D's quarter turn a step.
inline constexpr float kTopMotorSpeed = 4400.f;
/// What one engine level adds to the top motor speed, as a part of the car's own.
inline constexpr float kEngineTopSpeedStep = 0.06f;
/// `base` with the workshop's upgrades fitted; level 0 of every part leaves it as is.
/// Engine: +6% top motor speed a level, less for the cars whose five levels would pass
/// kTopMotorSpeed (an even share of what is left below it); the motor gain stays;
/// tyres: +0.12 grip a level, and the centre of mass lower (and, for cars that drive
/// all four wheels, further forward) so that the car tips back later on a climb; suspension: +8% spring and +0.04 damping a level.
CarHandling Upgraded(const CarHandling& base, const CarUpgrades& upgrades);
/// What a full boost bar holds: 100 as built (5 s of boost), 20 more (one second) a
/// tank level.
float BoostCapacityOf(const CarUpgrades& upgrades);

}  // namespace dw
