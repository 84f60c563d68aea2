#pragma once
// How each of the nine cars drives: its driven wheels, motor, tilt, jump, weight and
// suspension. Car 0 is the forgiving starter; later cars are faster and livelier.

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
};

inline constexpr int kCarTemplateCount = 9;

/// Handling of car `index` (0..8, clamped).
const CarHandling& HandlingOf(int index);

}  // namespace dw
