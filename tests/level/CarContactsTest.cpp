/*
 * Checks what happens when the car touches the things placed in a level: coins, checkpoint, finish
 * flag, prize nodes, time zones and hazards. The car is not driven but set down on a trigger,
 * after which a few frames of one physics step each let the contact be reported. Results are read
 * from the store, the HUD texts, the sounds and the panels. Moving the car to x = -3 clears the
 * trigger, so that the next visit counts as a new entry.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FixtureLevel.h"
#include "level/BoostConsumable.h"
#include "level/Destroyer.h"
#include "level/PrizeNodeController.h"
#include "level/RockfallController.h"
#include "level/TimeShiftController.h"
#include "platform/core/Log.h"
#include "state/Keys.h"
#include "support/CapturingLogSink.h"

namespace dw::test {
namespace {

// Matches the physics step of 0.02 s, so a frame count is also a step count.
constexpr float kStepFrame = 0.02f;

// Level without start lights. The car is not released to drive here, which leaves DriveTo as the
// way it moves along the track.
struct Contacts : FixtureGame {
    Contacts() : FixtureGame({.startLights = false}) {
        LoadLevel();
        h->Frames(5, kStepFrame);
    }
    /// Puts the car at (x, 1) and runs `frames` steps.
    void DriveTo(float x, int frames = 2) {
        // Triggers in these tests are mostly 4 units tall around y = 1, spanning -1 to 3, so a car
        // placed at this height overlaps them whatever its suspension does.
        carObject().SetPosition({x, 1.f, 0.f});
        h->Frames(frames, kStepFrame);
    }
    Scene& scene() { return engine().activeScene(); }
};

TEST(CarContacts, CoinPaysHudBalancePlusValueOnceAndGoesWithItsHolder) {
    Contacts c;
    // The payout builds on the balance the HUD shows, so a frame must pass between storing 120 and
    // the pickup: 120 + 5 = 125.
    c.store().SetInt(keys::kCurrentMoney, 120);
    c.h->Frames(1, kStepFrame);  // the HUD shows 120
    bool spawned = false;
    c.coins().vfxTemplate = {"Sparkle", [&](Scene& s) -> SceneObject& {
                                 spawned = true;
                                 return s.CreateObject("Sparkle");
                             }};
    // A coin of two trigger shapes, both overlapped by chassis and roof in the same step:
    // the car hears several enters, and the coin pays once.
    c.engine().Find("Coin")->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f},
                                                         Collider2DDef{.isTrigger = true});
    c.h->Frames(1, kStepFrame);
    // A single step, so that the payment and the effect are seen at the moment of contact and the
    // removal of the holder only after the frames below.
    c.DriveTo(2.f, 1);
    EXPECT_EQ(c.store().GetInt(keys::kCurrentMoney), 125);
    // Nothing pending means the payment was also saved, not just set in memory.
    EXPECT_FALSE(c.store().HasPendingChanges());
    EXPECT_EQ(c.coins().currentCoins, 5);
    EXPECT_EQ(c.score().currentScore, 10.f) << "a coin authored with score 0 gives 10";
    EXPECT_TRUE(spawned);
    EXPECT_TRUE(c.sound().coinSound->isPlaying());
    c.h->Frames(3, kStepFrame);
    EXPECT_EQ(c.engine().Find("CoinHolder"), nullptr);
    EXPECT_EQ(c.store().GetInt(keys::kCurrentMoney), 125);
    EXPECT_EQ(c.coins().coins, 5);
    EXPECT_EQ(c.coins().coinsScore->text(), "Gears: 5");
    EXPECT_EQ(c.score().coinsValue->text(), "Coins value: 10");
}

TEST(CarContacts, CoinAtAFullPurseKeepsItFullAndSavesWhatIsShown) {
    Contacts c;
    // Adding the coin's 5 to the largest int would overflow, so the balance has to stay at the
    // limit.
    c.store().SetInt(keys::kCurrentMoney, INT_MAX);
    c.h->Frames(1, kStepFrame);
    c.DriveTo(2.f, 1);
    EXPECT_EQ(c.store().GetInt(keys::kCurrentMoney), INT_MAX);
    c.h->Frames(1, kStepFrame);
    EXPECT_EQ(c.score().moneyText->text(), "2147483647");
}

TEST(CarContacts, CheckpointMovesRespawnAndPlaysBannerEveryTime) {
    Contacts c;
    SceneObject* banner = c.engine().FindWithTag("CheckpointText");
    c.DriveTo(6.f);
    EXPECT_EQ(c.checkpoints().lastChecktpoint, (Vec2{6.f, 1.f}));
    EXPECT_EQ(banner->GetComponent<Animator>()->currentState(), "CheckpointTextAnimations");
    EXPECT_TRUE(c.sound().checkpointSound->isPlaying());
    // Silenced so that the later check can only pass if the second entry starts the sound anew.
    c.sound().checkpointSound->Stop();
    c.DriveTo(-3.f);
    c.DriveTo(6.f);
    EXPECT_TRUE(c.sound().checkpointSound->isPlaying()) << "entering again repeats it";
    EXPECT_EQ(c.checkpoints().lastChecktpoint, (Vec2{6.f, 1.f}));
}

TEST(CarContacts, EndFlagOpensMapFinishFrozen) {
    Contacts c;
    c.DriveTo(30.f);
    EXPECT_TRUE(c.level().mapFinishPanel->activeSelf());
    EXPECT_EQ(c.engine().timeScale(), 0.f);
}

TEST(CarContacts, PrizeNodesPayOnceAndMayEndTheLevel) {
    // One prize node setup and its outcome. A trigger node pays and goes when it is destroyable,
    // or pays and stays when it is not; a node that is not a trigger ends the level as well.
    struct Case {
        bool isTrigger, isDestroyable;
        bool staysAfter, finishes;
    };
    for (const Case k : {Case{true, true, false, false}, Case{true, false, true, false},
                         Case{false, false, true, true}}) {
        CapturingLogSink log;
        Contacts c;
        c.store().SetInt(keys::kCurrentMoney, 10);
        SceneObject& node = MakeTrigger(c.scene(), "Node", "PrizeNode", 12.f, 1.f, {0.5f, 4.f});
        auto& prize = node.AddComponent<PrizeNodeController>();
        // With no gears to give, the money and its HUD text must stay at 10 while the oil rises to
        // 5.
        prize.gears = 0;
        prize.oil = 5;
        prize.isTrigger = k.isTrigger;
        prize.isDestroyable = k.isDestroyable;
        c.DriveTo(12.f);
        c.DriveTo(-3.f);
        // A finished level stands at time scale 0, where frames run no physics step, so the scale
        // is put back before the last visit.
        c.engine().SetTimeScale(1.f);
        c.DriveTo(12.f);
        SCOPED_TRACE(testing::Message() << k.isTrigger << k.isDestroyable);
        EXPECT_EQ(c.store().GetInt(keys::kTotalOil), 5) << "paid once";
        EXPECT_EQ(c.store().GetInt(keys::kCurrentMoney), 10);
        EXPECT_EQ(c.engine().FindWithTag("HUDMoneyText")->GetComponent<ui::Text>()->text(), "10");
        EXPECT_EQ(c.engine().Find("Node") != nullptr, k.staysAfter);
        EXPECT_EQ(c.level().mapFinishPanel->activeSelf(), k.finishes);
        // The log line is written for the first contact alone, in step with the single payment.
        EXPECT_EQ(log.Count("TRIGGER >>> Node"), 1);
    }
}

TEST(CarContacts, TimeZonesShiftTheScaleAndGoOneGameSecondLater) {
    Contacts c;
    SceneObject& slow = MakeTrigger(c.scene(), "Slow", "SlowdownTime", 12.f, 1.f, {0.5f, 4.f});
    slow.AddComponent<TimeShiftController>().timeSpeed = 0.5f;
    SceneObject& normal = MakeTrigger(c.scene(), "Normal", "NormalTime", 14.f, 1.f, {0.5f, 4.f});
    normal.AddComponent<TimeShiftController>();
    c.h->Frames(1, kStepFrame);
    c.DriveTo(12.f, 1);
    // One frame in the zone lowers the scale by 0.1, from 1 to 0.9; the drop goes on over the
    // following frames.
    EXPECT_FLOAT_EQ(c.engine().timeScale(), 0.9f);
    c.h->RunFor(0.45, 0.01f);
    EXPECT_LT(c.engine().timeScale(), 0.5f);
    EXPECT_NE(c.engine().Find("Slow"), nullptr);
    c.DriveTo(14.f, 1);
    EXPECT_EQ(c.engine().timeScale(), 1.f) << "the restore takes effect at once";
    // The slow zone's sequence lowers the scale again until its zone goes.
    c.h->RunFor(0.15, 0.01f);
    EXPECT_LT(c.engine().timeScale(), 1.f);
    // Much longer than one second, because a game second takes more real time while the scale is
    // below 1.
    c.h->RunFor(3.0, 0.01f);
    EXPECT_EQ(c.engine().Find("Slow"), nullptr);
    EXPECT_EQ(c.engine().Find("Normal"), nullptr);
}

TEST(Hazards, BoostPickupBreakableAndRockfallReactToTheCarOnly) {
    Contacts c;
    Scene& s = c.scene();
    SceneObject& pickup = MakeTrigger(s, "Boost", "Untagged", 12.f, 1.f, {0.5f, 4.f});
    pickup.AddComponent<BoostConsumable>().boostValue = 30;
    SceneObject& crate = MakeTrigger(s, "Crate", "Untagged", 16.f, 1.f, {0.5f, 4.f});
    bool burst = false;
    crate.AddComponent<Destroyer>().VFXTemplate = {"Burst", [&](Scene& sc) -> SceneObject& {
                                                       burst = true;
                                                       return sc.CreateObject("Burst");
                                                   }};
    SceneObject& rockfall = MakeTrigger(s, "Rockfall", "Untagged", 20.f, 1.f, {0.5f, 4.f});
    rockfall.AddComponent<RockfallController>();
    SceneObject& rock = s.CreateObject("Rock", &rockfall);
    // The position is local to the trigger, so the rock waits at (22, 7), ahead of and above the
    // car.
    rock.SetLocalPosition({2.f, 6.f, 0.f});
    rock.AddComponent<Rigidbody2D>();
    rock.AddComponent<CircleCollider2D>(0.4f);
    // A body that is not the car leaves all three alone.
    SceneObject& ball = s.CreateObject("Ball");
    // The ball starts inside the pickup's box, which spans x 11.75 to 12.25 and y -1 to 3.
    ball.SetPosition({12.f, 1.5f, 0.f});
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>(0.2f);
    c.h->Frames(2, kStepFrame);
    EXPECT_FALSE(rock.activeSelf()) << "rocks hide at start";
    EXPECT_NE(c.engine().Find("Boost"), nullptr);

    // Starting at 80 makes the pickup's 30 overshoot: 110 is cut to the bar's maximum of 100.
    c.car().boostSlider->SetValue(80.f);
    c.DriveTo(12.f);
    EXPECT_EQ(c.car().boostSlider->value(), 100.f);
    EXPECT_EQ(c.engine().Find("Boost"), nullptr);
    c.DriveTo(16.f);
    EXPECT_TRUE(burst);
    EXPECT_EQ(c.engine().Find("Crate"), nullptr);
    c.DriveTo(20.f);
    EXPECT_TRUE(rock.activeSelf());
    // Taken after the release, so the comparison shows the rock still moving down and not just
    // switched on.
    const float y = rock.position().y;
    c.h->Frames(10, kStepFrame);
    EXPECT_LT(rock.position().y, y) << "released rocks fall";
}

}  // namespace
}  // namespace dw::test
