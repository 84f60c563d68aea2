#pragma once
// One physics step of the car's wheel motor, as numbers: what the driven wheel joints get
// from the drive input and the motor's current setting. CarController applies the result
// to its joints.

namespace dw::carmotor {

/// What the step does to the driven joints.
enum class JointWrite {
    /// Nothing: the motor sits at its speed bound and the joints keep their last setting.
    None,
    /// Switch the motors on and write the new setting.
    Drive,
    /// Switch the motors off: the wheels roll freely.
    Release,
    /// Switch the motors off and write the zeroed setting (their motors stay off).
    ReleaseAndZero,
};

struct Setting {
    float motorSpeed = 0.f;  // degrees per second
    float maxMotorTorque = 0.f;
};

struct Input {
    /// −speed full gas, +speed full reverse.
    float movement = 0.f;
    float speed = 20.f;
    float maxSpeed = 2000.f;
    float slowingSpeed = 0.f;
    /// The drive input was at full strength in the last frame.
    bool inGear = false;
    /// Some wheel is driven (front or rear drive).
    bool driven = false;
    /// A pad's trigger held part way, 0..1; 0 for keys and touch, which drive at full
    /// strength or not at all.
    float amount = 0.f;
};

inline constexpr float kDriveTorque = 10000.f;

struct Result {
    Setting setting;
    JointWrite write = JointWrite::None;
};

/// The motor step: drive builds speed by `movement` up to ±maxSpeed (an input against the
/// turning wheels first zeroes it); without drive the speed decays by `slowingSpeed` until
/// it is within `speed` − 0.1 of zero, then the motors are released.
/// A trigger's `amount` drives at any strength: the speed builds by `movement` (the
/// amount's share of it) towards the amount's share of ±maxSpeed, and above that share it
/// slows by `slowingSpeed` down to it.
inline Result Step(Setting motor, const Input& in) {
    const float s = motor.motorSpeed;
    const float full = in.speed - 0.1f;
    const float absMovement = in.movement < 0.f ? -in.movement : in.movement;
    const float absS = s < 0.f ? -s : s;
    if (in.amount > 0.f && absMovement > 0.f && in.driven) {
        const bool opposite = (in.movement > 0.f && s < 0.f) || (in.movement < 0.f && s > 0.f);
        const float limit = in.maxSpeed * (in.amount < 1.f ? in.amount : 1.f);
        float next = 0.f;
        if (!opposite && absS < limit) {
            next = s + in.movement;
            if (next > limit) next = limit;
            if (next < -limit) next = -limit;
        } else if (!opposite) {
            const float drop = absS - limit < in.slowingSpeed ? absS - limit : in.slowingSpeed;
            next = s < 0.f ? s + drop : s - drop;
        }
        motor.maxMotorTorque = kDriveTorque;
        motor.motorSpeed = next;
        return {motor, JointWrite::Drive};
    }
    if (absMovement > full && in.driven) {
        if (!(s < in.maxSpeed && s > -in.maxSpeed)) return {motor, JointWrite::None};
        const bool opposite = (in.movement > 0.f && s < 0.f) || (in.movement < 0.f && s > 0.f);
        motor.maxMotorTorque = kDriveTorque;
        motor.motorSpeed = opposite ? 0.f : s + in.movement;
        return {motor, JointWrite::Drive};
    }
    if (absS > full) {
        motor.maxMotorTorque = kDriveTorque;
        motor.motorSpeed = s < 0.f ? s + in.slowingSpeed : s - in.slowingSpeed;
        return {motor, JointWrite::Drive};
    }
    if (!in.inGear) return {motor, JointWrite::Release};
    motor.motorSpeed = 0.f;
    return {motor, JointWrite::ReleaseAndZero};
}

}  // namespace dw::carmotor
