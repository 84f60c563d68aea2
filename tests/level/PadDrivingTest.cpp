// A gamepad in the car: the motor follows how far a trigger is pulled, the stick tilts as
// far as it is pushed, and a crash is felt in the pad.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FixtureLevel.h"
#include "platform/input/Haptics.h"

namespace dw::test {
namespace {

constexpr float kStepFrame = 0.02f;  // one physics step a frame

// Each test builds its own game, so no speed or input carries over. The lights are off, and the
// car is released by hand after 30 steps, 0.6 s, spent on the loaded level.
struct PadDriving : FixtureGame {
    PadDriving() : FixtureGame({.startLights = false}) {
        LoadLevel();
        h->Frames(30, kStepFrame);
        car().SetGo(true);
    }
    /// Metres driven in `frames` frames.
    float Drive(int frames) {
        const float x0 = carObject().position().x;
        h->Frames(frames, kStepFrame);
        return carObject().position().x - x0;
    }
};

TEST(PadDriving, TheMotorFollowsTheTriggersAmount) {
    struct Case {
        float trigger;   // 0: the Up key instead
        float topSpeed;  // the motor's, after 120 steps
    };
    // Negative speed is forward. The shares fit a dead zone of 0.1 with the rest stretched to the
    // full range: (0.55 - 0.1) / 0.9 = 0.5 gives -1000, and (0.325 - 0.1) / 0.9 = 0.25 gives -500.
    // The key case must stay first, since the distances are compared by index below.
    const Case cases[] = {{0.f, -2000.f}, {1.f, -2000.f}, {0.55f, -1000.f}, {0.325f, -500.f}};
    std::vector<float> metres;
    for (const Case& c : cases) {
        PadDriving d;
        if (c.trigger == 0.f)
            d.input().KeyDown(Key::Up);
        else
            d.input().SetPadAxis(PadAxis::RightTrigger, c.trigger);
        metres.push_back(d.Drive(120));
        EXPECT_NEAR(d.car().motor.motorSpeed, c.topSpeed, 0.01f) << c.trigger;
        EXPECT_TRUE(d.car().wheelJoint2DBack->useMotor()) << c.trigger;
    }
    EXPECT_NEAR(metres[1], metres[0], 0.05f * metres[0]) << "a full trigger drives as the key";
    // Distance does not scale exactly with motor speed, as the car also has to gather pace, so
    // half a trigger is held to a band of 0.3 to 0.8 of the full distance.
    EXPECT_LT(metres[2], 0.8f * metres[1]) << "half a trigger, less far";
    EXPECT_GT(metres[2], 0.3f * metres[1]);
    EXPECT_LT(metres[3], metres[2]);
    EXPECT_GT(metres[3], 0.5f);
}

TEST(PadDriving, EasingOffTheTriggerSlowsTheMotorToItsShare) {
    PadDriving d;
    d.input().SetPadAxis(PadAxis::RightTrigger, 1.f);
    d.Drive(110);
    // The exact comparison works because the speed stops at its limit; 110 steps are enough to get
    // there.
    ASSERT_EQ(d.car().motor.motorSpeed, -2000.f);
    d.input().SetPadAxis(PadAxis::RightTrigger, 0.55f);
    d.Drive(2);
    // Forward is negative, so greater means slower. The motor eases towards the new share of -1000
    // and does not jump to it.
    EXPECT_GT(d.car().motor.motorSpeed, -2000.f) << "slowing by slowingSpeed";
    d.Drive(200);
    EXPECT_NEAR(d.car().motor.motorSpeed, -1000.f, 0.01f);
    d.input().SetPadAxis(PadAxis::RightTrigger, 0.f);
    d.input().SetPadAxis(PadAxis::LeftTrigger, 0.55f);  // reverse against the turning wheels
    // The motor still turns at about -1000 here, so a value of 0 or more after two steps means
    // that the forward speed was dropped at once and not wound down.
    d.Drive(2);
    EXPECT_GE(d.car().motor.motorSpeed, 0.f) << "zeroed first, as the key does";
}

TEST(PadDriving, TheStickTiltsAsFarAsItIsPushed) {
    // The middle value fits a dead zone of 0.15: (0.575 - 0.15) / 0.85 = 0.5. A push of 0.1 lies
    // inside it and gives no tilt.
    for (const float stick : {1.f, 0.575f, 0.1f}) {
        PadDriving d;
        d.carObject().SetPosition({-6.f, 3.f, 0.f});  // in the air
        d.input().SetPadAxis(PadAxis::LeftX, -stick);
        d.h->Frames(1, kStepFrame);
        const float expected = stick == 1.f ? -1.f : stick == 0.575f ? -0.5f : 0.f;
        EXPECT_NEAR(d.car().rotation, expected, 1e-5f) << stick;
    }
}

// Each call is kept as a Vec2, with the strength in x and the seconds in y.
struct RecordingHaptics : Haptics {
    void Rumble(float strength, float seconds) override { calls.push_back({strength, seconds}); }
    std::vector<Vec2> calls;
};

TEST(PadDriving, ACrashRumblesThePadOnce) {
    PadDriving d;
    RecordingHaptics haptics;
    d.input().SetHaptics(&haptics);
    d.Drive(30);
    EXPECT_TRUE(haptics.calls.empty()) << "driving on the flat shakes nothing";
    d.FlipCarAt(0.f);
    ASSERT_TRUE(d.RunUntil([&] { return !d.carObject().activeSelf(); }, 3.0));
    // Further frames after the crash would reveal a second rumble; the count must still be one.
    d.h->Frames(10);
    ASSERT_EQ(haptics.calls.size(), 1u);
    EXPECT_EQ(haptics.calls[0].x, 1.f);
    EXPECT_GT(haptics.calls[0].y, 0.2f);
    // The recorder is declared after the game and is destroyed before it, so the input must let go
    // of the pointer first.
    d.input().SetHaptics(nullptr);
}

}  // namespace
}  // namespace dw::test
