/*
 * Drives the fixture car through input, direct calls and placed positions, and checks motor, jump,
 * boost, ground ray and crash handling. Most tests use frames of exactly one physics step, so
 * speeds and timers can be checked step by step. A frame runs its physics step before the update
 * that reads the keys, so a key change reaches the motor one frame later. The car ignores drive
 * input until it is released, by the start lights or by SetGo.
 */
#include <gtest/gtest.h>

#include "FixtureLevel.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/Keys.h"

namespace dw::test {
namespace {

// Frames of exactly one physics step each.
constexpr float kStepFrame = 0.02f;

// Level without start lights and a car at rest on its wheels but not yet released. Tests call Go
// themselves, which lets them prepare the store or press keys before the release.
struct Driving : FixtureGame {
    explicit Driving(FixtureOptions o = {.startLights = false}) : FixtureGame(o) {
        LoadLevel();
        h->Frames(30, kStepFrame);  // settle on the suspension
    }
    void Go() { car().SetGo(true); }
};

TEST(CarController, StartLightsBeepThenReleaseCarClockAndMusic) {
    FixtureGame g;
    g.LoadLevel();
    EXPECT_TRUE(g.car().enabled()) << "the level controller switches the car on";
    // The lights beep at 0.6, 1.2 and 1.8 s and release the car at 1.8 s. The fixture tone lasts
    // 0.5 s, so 1.5 s falls inside the second beep and 1.9 s inside the last.
    g.h->RunFor(1.5);  // inside the second beep (1.2 s to 1.7 s)
    EXPECT_FALSE(g.car().go);
    EXPECT_FALSE(g.score().go);
    EXPECT_TRUE(g.sound().semaphorSounds[0]->isPlaying());
    g.h->RunFor(0.4);
    EXPECT_TRUE(g.car().go);
    EXPECT_TRUE(g.score().go);
    EXPECT_TRUE(g.sound().worldOneMusic->isPlaying());
    EXPECT_TRUE(g.sound().semaphorSounds[1]->isPlaying());
}

TEST(CarController, DriveInputIgnoredUntilReleaseButJumpRequestKept) {
    Driving d;
    d.input().KeyDown(Key::Up);
    d.input().KeyDown(Key::Space);
    // The key is down for one frame only, so the jump must be remembered as a request rather than
    // read from the key.
    d.h->Frames(1, kStepFrame);
    d.input().KeyUp(Key::Space);
    d.h->Frames(20, kStepFrame);
    EXPECT_EQ(d.car().movement, 0.f);
    EXPECT_EQ(d.car().motor.motorSpeed, 0.f);
    EXPECT_TRUE(d.car().jump) << "a Space press before the release waits for it";
    const float y = d.carObject().position().y;
    d.Go();
    // The first step after the release uses up the request and starts the cool-down.
    d.h->Frames(1, kStepFrame);
    EXPECT_FALSE(d.car().jump);
    EXPECT_FALSE(d.car().canJump);
    d.h->Frames(10, kStepFrame);
    EXPECT_GT(d.carObject().position().y, y + 0.1f);
}

TEST(CarController, GasBuildsMotorToBoundInOneHundredStepsAndDrivesForward) {
    Driving d;
    d.Go();
    const float x0 = d.carObject().position().x;
    d.input().KeyDown(Key::Up);
    d.h->Frames(1, kStepFrame);  // Update reads the key after this frame's step
    EXPECT_EQ(d.car().movement, -20.f);
    EXPECT_TRUE(d.car().inGear);
    for (int i = 1; i <= 100; ++i) {
        d.h->Frames(1, kStepFrame);
        // Each step adds the movement of -20, so step 1 gives -20 and step 100 gives the bound of
        // -2000.
        ASSERT_EQ(d.car().motor.motorSpeed, -20.f * static_cast<float>(i)) << i;
    }
    d.h->Frames(10, kStepFrame);
    EXPECT_EQ(d.car().motor.motorSpeed, -2000.f);
    EXPECT_EQ(d.car().wheelJoint2DBack->motor(), (JointMotor2D{-2000.f, 10000.f}));
    EXPECT_TRUE(d.car().wheelJoint2DFront->useMotor());
    EXPECT_GT(d.carObject().position().x, x0 + 1.f);
    EXPECT_GT(d.sound().engineSound->volume(), 0.5f) << "the engine faded in";

    // At the bound the drive input changes nothing, reverse included.
    d.input().KeyUp(Key::Up);
    d.input().KeyDown(Key::Down);
    d.h->Frames(5, kStepFrame);
    EXPECT_EQ(d.car().motor.motorSpeed, -2000.f);
    d.input().KeyUp(Key::Down);
    // The first of these steps still sees the old input, which does nothing at the bound; the
    // second coasts by 30, from -2000 to -1970.
    d.h->Frames(2, kStepFrame);
    EXPECT_EQ(d.car().motor.motorSpeed, -1970.f) << "coasting by slowingSpeed";
    d.input().KeyDown(Key::Down);
    // The first step still coasts, to -1940, since the key is read after it. The second meets
    // reverse input against wheels turning forward and sets 0 instead of adding 20.
    d.h->Frames(2, kStepFrame);
    EXPECT_EQ(d.car().motor.motorSpeed, 0.f) << "reverse against the wheels zeroes first";
    d.h->Frames(1, kStepFrame);
    EXPECT_EQ(d.car().motor.motorSpeed, 20.f);
    d.input().KeyUp(Key::Down);
    // The step before the release is noticed still adds 20, giving 40. The next coasts to 10,
    // which is inside 19.9, so the one after frees the wheels.
    d.h->Frames(4, kStepFrame);
    EXPECT_FALSE(d.car().wheelJoint2DBack->useMotor()) << "coasting below 19.9 frees the wheels";
    EXPECT_LE(std::abs(d.car().motor.motorSpeed), 19.9f);
}

TEST(CarController, TiltTorqueTurnsCounterClockwiseForLeft) {
    Driving d;
    d.Go();
    d.carObject().SetPosition({-6.f, 3.f, 0.f});  // in the air
    d.input().KeyDown(Key::Left);
    d.h->Frames(10, kStepFrame);
    // Input and physics have opposite signs: left is -1, and the turn it causes is a positive,
    // counter-clockwise angular velocity.
    EXPECT_EQ(d.car().rotation, -1.f);
    EXPECT_GT(d.car().carRigidbody2D->angularVelocity(), 1.f);
}

// The ground ray's answer is kept only while nothing that could change it has: a ground
// piece switched off and on, a moved origin or a longer ray are seen at once, no step
// between.
TEST(CarController, GroundRayFollowsWhatChangesWithoutAStep) {
    Driving d;
    CarController& car = d.car();
    ASSERT_TRUE(car.OnGround());
    // The car starts at x = -6, over the western piece, so this collider alone decides the answer.
    auto* west = d.engine().Find("GroundWest")->GetComponent<Collider2D>();
    west->SetEnabled(false);
    EXPECT_FALSE(car.OnGround());
    west->SetEnabled(true);
    EXPECT_TRUE(car.OnGround());
    SceneObject& origin = *car.rayHitOrigin;
    const Vec3 at = origin.position();
    // The ray is 0.5 long and hit the ground from the old height, so 2 units up it falls short. A
    // length of 5 reaches again, and 6 units up is too far even for that.
    origin.SetPosition(at + Vec3{0.f, 2.f, 0.f});
    EXPECT_FALSE(car.OnGround());
    car.rayLenght = 5.f;
    EXPECT_TRUE(car.OnGround());
    origin.SetPosition(at + Vec3{0.f, 6.f, 0.f});
    EXPECT_FALSE(car.OnGround());
}

// The spin damping before each step and the wheel dust after it share the ground ray;
// each still sees the ground as a ray cast at its own moment would, through a lift by
// hand and the fall back to the ground.
TEST(CarController, SpinDampingAndWheelDustSeeTheGroundOfTheirMoment) {
    Driving d;
    CarController& car = d.car();
    car.tiltDamping = 3.f;
    d.Go();
    d.input().KeyDown(Key::Up);
    // Casts directly in the physics world with the car's own origin, length and mask, bypassing
    // any answer the controller has kept.
    const auto fresh = [&] {
        return d.engine()
            .activeScene()
            .physics()
            .Raycast(car.rayHitOrigin->position().xy(), {0.f, -1.f}, car.rayLenght,
                     car.groundLayerMask)
            .has_value();
    };
    int airborne = 0, grounded = 0;
    for (int i = 0; i < 100; ++i) {
        // The lift comes before the ray is cast, so this iteration already expects a car in the
        // air.
        if (i == 30) d.carObject().SetPosition(d.carObject().position() + Vec3{0.f, 2.f, 0.f});
        const bool before = fresh();
        d.h->Frames(1, kStepFrame);
        // Damping is chosen ahead of the step and therefore matches the ray from before the frame,
        // while the dust below matches the ray from after it.
        EXPECT_EQ(car.carRigidbody2D->angularDamping() == car.tiltDamping, !before) << i;
        const bool after = fresh();
        EXPECT_EQ(car.OnGround(), after) << i;
        EXPECT_EQ(car.frontWheelParticle->isEmitting(), after) << i;
        ++(after ? grounded : airborne);
    }
    // Guards against a run spent wholly on the ground or wholly in the air, which would leave half
    // of the expectations untested.
    EXPECT_GT(airborne, 10);
    EXPECT_GT(grounded, 10);
}

TEST(CarController, JumpDuringCoolDownIsKeptAndFiresWhenItEnds) {
    Driving d;
    d.Go();
    d.car().CarJump();
    d.h->Frames(1, kStepFrame);
    EXPECT_FALSE(d.car().canJump);
    d.h->Frames(20, kStepFrame);
    d.car().CarJump();
    d.h->Frames(20, kStepFrame);  // 0.82 s into the cool-down
    EXPECT_TRUE(d.car().jump) << "still requested";
    // Brings the total to 53 steps, or 1.06 s, past the end of the cool-down.
    d.h->Frames(12, kStepFrame);
    EXPECT_FALSE(d.car().jump) << "fired at the first step after the cool-down";
    EXPECT_FALSE(d.car().canJump);
}

TEST(CarController, BoostDrainsTenPerHalfSecondAndStopsAtRelease) {
    Driving d;
    d.Go();
    auto& bar = *d.car().boostSlider;
    EXPECT_EQ(bar.value(), 100.f);
    const float vx = d.car().carRigidbody2D->velocity().x;
    d.input().KeyDown(Key::Q);
    d.h->Frames(1, kStepFrame);
    // Together with the frame above this is 60 steps, or 1.2 s, with drains at 0.5 and 1.0 s: 100
    // - 20 = 80.
    d.h->Frames(59, kStepFrame);
    EXPECT_NEAR(bar.value(), 80.f, 0.01f) << "two drains in 1.2 s";
    EXPECT_GT(d.car().carRigidbody2D->velocity().x, vx + 1.f) << "pushed along the car's axis";
    d.input().KeyUp(Key::Q);
    d.h->Frames(1, kStepFrame);
    const float held = bar.value();
    // Two seconds, in which a drain left running would take another 40.
    d.h->Frames(100, kStepFrame);
    EXPECT_EQ(bar.value(), held) << "nothing drains after the release";
    EXPECT_FALSE(d.car().boost);

    bar.SetValue(0.f);
    d.car().StartSpeedBoost();
    const float vEmpty = d.car().carRigidbody2D->velocity().x;
    d.h->Frames(5, kStepFrame);
    EXPECT_LE(d.car().carRigidbody2D->velocity().x, vEmpty + 0.01f) << "an empty bar pushes not";
    d.car().EndSpeedBoost();
    d.car().AddBoost(30);
    EXPECT_EQ(bar.value(), 30.f);
    d.car().AddBoost(500);
    EXPECT_EQ(bar.value(), 100.f) << "the bar clamps";
}

TEST(CarController, RoofOnTwoTerrainPiecesIsOneCrash) {
    Driving d;
    d.store().SetInt(keys::kCurrentMoney, 10);
    d.Go();
    d.FlipCarAt(0.f);  // across the seam of the two ground pieces
    ASSERT_TRUE(d.RunUntil([&] { return !d.carObject().activeSelf(); }, 3.0));
    // The roof is 1 unit wide and lies across x = 0, so it can touch both pieces. Counting per
    // contact would give 2 flips and 12 gears instead of 1 and 11.
    EXPECT_EQ(d.store().GetInt(keys::kFlipsOnRoof), 1);
    EXPECT_EQ(d.store().GetInt(keys::kCurrentMoney), 11);
    EXPECT_TRUE(d.level().gameOverPanel->activeSelf()) << "no checkpoint yet: no offer";
    EXPECT_EQ(d.engine().timeScale(), 0.f);
    EXPECT_EQ(d.sound().engineSound->volume(), 0.f);
    EXPECT_TRUE(d.sound().gameOverSound->isPlaying());
}

TEST(CarController, CrashGearCountsTowardTheContinuePrice) {
    // The crash itself pays one gear. Thus 99 becomes 100 and brings the offer to continue, while
    // 98 becomes 99 and ends in game over.
    for (int money : {99, 98}) {
        Driving d;
        d.store().SetInt(keys::kCurrentMoney, money);
        // A checkpoint must be set, since without one no offer is made at any balance.
        d.checkpoints().lastChecktpoint = {6.f, 1.f};
        d.Go();
        d.FlipCarAt(10.f);
        ASSERT_TRUE(d.RunUntil([&] { return !d.carObject().activeSelf(); }, 3.0));
        EXPECT_EQ(d.level().watchAdPanel->activeSelf(), money == 99) << money;
        EXPECT_EQ(d.level().gameOverPanel->activeSelf(), money == 98) << money;
    }
}

TEST(CarController, ContinueAfterCrashDuringJumpCoolDownCanJumpAgain) {
    Driving d;
    d.store().SetInt(keys::kCurrentMoney, 500);
    d.checkpoints().lastChecktpoint = {6.f, 1.f};
    d.Go();
    d.car().CarJump();
    d.h->Frames(1, kStepFrame);
    d.FlipCarAt(10.f);
    // The limit of 0.9 s keeps the crash close to the jump, while its cool-down is still running.
    ASSERT_TRUE(d.RunUntil([&] { return !d.carObject().activeSelf(); }, 0.9));
    d.level().AdWatchAndRetry();
    EXPECT_TRUE(d.carObject().activeSelf());
    EXPECT_EQ(d.carObject().position().x, 6.f);
    EXPECT_EQ(d.carObject().rotation(), 0.f);
    EXPECT_EQ(d.car().motor.motorSpeed, 0.f);
    EXPECT_EQ(d.car().boostSlider->value(), 100.f);
    d.h->Frames(5, kStepFrame);
    d.car().CarJump();
    // A jump blocked by a leftover cool-down would keep its request, so a cleared flag shows that
    // the car could jump.
    d.h->Frames(1, kStepFrame);
    EXPECT_FALSE(d.car().jump) << "the cool-down did not outlive the crash";
}

}  // namespace
}  // namespace dw::test
