/*
 * Tests the motor rule on its own, without engine, scene or joints. Step takes the current setting
 * and one step's input and returns the next setting with an instruction for the joints: drive,
 * release, release and zero, or leave alone. Since Step is handed its state, tests that span
 * several steps feed each result back in.
 */
#include <gtest/gtest.h>

#include "level/CarMotor.h"

namespace dw::carmotor {
namespace {

// Input of a driven car with the gear derived from the movement: 20 counts as in gear, 19.8 does
// not. Coasting takes off 30 per step.
Input Gas(float movement) {
    Input in;
    in.movement = movement;
    in.slowingSpeed = 30.f;
    in.inGear = movement <= -19.9f || movement >= 19.9f;
    in.driven = true;
    return in;
}

TEST(CarMotor, GasReachesExactlyTheBoundInOneHundredStepsAndFreezes) {
    Setting motor;
    for (int i = 0; i < 100; ++i) {
        const Result r = Step(motor, Gas(-20.f));
        ASSERT_EQ(r.write, JointWrite::Drive) << i;
        EXPECT_EQ(r.setting.maxMotorTorque, kDriveTorque);
        motor = r.setting;
    }
    EXPECT_EQ(motor.motorSpeed, -2000.f);
    const Result r = Step(motor, Gas(-20.f));
    EXPECT_EQ(r.write, JointWrite::None) << "the joints keep their last setting";
    EXPECT_EQ(r.setting.motorSpeed, -2000.f);
}

TEST(CarMotor, InputAgainstTheTurningWheelsZeroesFirst) {
    struct Case {
        float s, movement, next;
    };
    // Opposing input stops the wheels first, so -500 with +20 gives 0 and not -480. From rest or
    // in the same direction it simply adds: 40 + 20 = 60.
    for (const Case c : {Case{-500.f, 20.f, 0.f}, Case{500.f, -20.f, 0.f}, Case{0.f, 20.f, 20.f},
                         Case{0.f, -20.f, -20.f}, Case{40.f, 20.f, 60.f}}) {
        const Result r = Step({c.s, 0.f}, Gas(c.movement));
        EXPECT_EQ(r.write, JointWrite::Drive);
        EXPECT_EQ(r.setting.motorSpeed, c.next) << c.s << " " << c.movement;
    }
}

TEST(CarMotor, CoastsBySlowingSpeedThenReleasesTheWheels) {
    Setting motor{-100.f, 0.f};
    const float expected[] = {-70.f, -40.f, -10.f};
    for (float e : expected) {
        const Result r = Step(motor, Gas(0.f));
        ASSERT_EQ(r.write, JointWrite::Drive);
        EXPECT_EQ(r.setting.maxMotorTorque, kDriveTorque);
        EXPECT_EQ(r.setting.motorSpeed, e);
        motor = r.setting;
    }
    Result r = Step(motor, Gas(0.f));
    EXPECT_EQ(r.write, JointWrite::Release);
    EXPECT_EQ(r.setting.motorSpeed, -10.f) << "released, not zeroed, when not in gear";
    EXPECT_EQ(Step({19.9f, 0.f}, Gas(0.f)).write, JointWrite::Release) << "19.9 is within";
    // Coasting subtracts the full 30 even when that crosses zero: 20 becomes -10, not 0.
    EXPECT_EQ(Step({20.f, 0.f}, Gas(0.f)).setting.motorSpeed, -10.f);

    Input geared = Gas(0.f);
    // In gear without movement, the release also clears the speed.
    geared.inGear = true;
    r = Step({-10.f, 5000.f}, geared);
    EXPECT_EQ(r.write, JointWrite::ReleaseAndZero);
    EXPECT_EQ(r.setting.motorSpeed, 0.f);
}

TEST(CarMotor, PartialInputOrUndrivenCarOnlyCoasts) {
    // 20 × 0.99 = 19.8 stays under the gear threshold of 19.9, so the wheels coast from -100 to
    // -70 as if nothing were pressed.
    Input half = Gas(-19.8f);  // a joystick deflection of 0.99
    EXPECT_EQ(Step({-100.f, 0.f}, half).setting.motorSpeed, -70.f);
    Input undriven = Gas(-20.f);
    undriven.driven = false;
    EXPECT_EQ(Step({-100.f, 0.f}, undriven).setting.motorSpeed, -70.f);
}

}  // namespace
}  // namespace dw::carmotor
