// A whole run on the fixture level, played through the keyboard and the panels' controls:
// lights, driving, a crash before any checkpoint, a retry, a crash after the checkpoint
// continued with gears, the finish, and the quit that records the run.

#include <gtest/gtest.h>

#include "FixtureLevel.h"
#include "level/PrizeNodeController.h"
#include "state/Keys.h"

namespace dw::test {
namespace {

// The phases share one game, and each starts from the state the one before it left. Balances are
// therefore mostly compared with a value read just before the step, not with constants. Where a
// later phase makes no sense without an earlier one, an ASSERT ends the test.
TEST(LevelScenario, LightsDriveCrashRetryContinueFinishQuit) {
    FixtureGame g({.coinY = 0.3f});
    // Store values go in before the load. The 300 gears must cover the 100 paid for the continue
    // further down, and "hard" decides that the record lands under a mapHard key at the quit.
    g.store().SetInt(keys::kCurrentMoney, 300);
    g.store().SetString(keys::kDifficultyMode, "hard");
    g.LoadLevel();

    // The lights hold the car, then release it.
    g.input().KeyDown(Key::Up);
    // The key stays down until the quit at the end, so the car also drives off after the retry and
    // after the continue without a second press.
    g.h->RunFor(1.0);
    EXPECT_FALSE(g.car().go);
    // The car starts at x = -6, so adding 6 gives its drift from the start, which must stay under
    // 0.2 while the lights hold it.
    EXPECT_LT(std::abs(g.carObject().position().x + 6.f), 0.2f) << "held until the release";
    ASSERT_TRUE(g.RunUntil([&] { return g.car().go; }, 1.0));
    const float d0 = g.score().distance;
    g.h->RunFor(1.5);
    EXPECT_GT(g.score().distance, d0 + 1.f) << "gas drives it forward";
    EXPECT_GT(g.sound().engineSound->volume(), 0.3f) << "the engine faded in";
    // One point goes at each step of at least 0.1 s, so 1.5 s can cost at most about 15. The bound
    // of -10 leaves room for steps that end on whole frames.
    EXPECT_LT(g.score().timerScore, -10.f) << "the time penalty runs after the release";

    // A roof crash before the checkpoint: game over.
    g.FlipCarAt(g.carObject().position().x);
    // The car object going inactive is the sign that the crash has been handled; the panels and
    // the frozen time scale are read only after it.
    ASSERT_TRUE(g.RunUntil([&] { return !g.carObject().activeSelf(); }, 2.0));
    EXPECT_TRUE(g.level().gameOverPanel->activeSelf());
    EXPECT_FALSE(g.level().watchAdPanel->activeSelf());
    EXPECT_EQ(g.engine().timeScale(), 0.f);
    EXPECT_EQ(g.store().GetInt(keys::kFlipsOnRoof), 1);

    // The retry needs a frame to put the reloaded level in place before its car is looked at.
    g.level().Retry();
    g.h->Frames(1);
    EXPECT_EQ(g.engine().timeScale(), 1.f);
    EXPECT_TRUE(g.carObject().activeSelf()) << "a new run on a reloaded level";
    EXPECT_FALSE(g.car().go);
    // The bonus for the first run depends on its score, so only a lower bound is known: 300 plus
    // at least one gear. This value is the base for the coin check below.
    const int afterRetry = g.store().GetInt(keys::kCurrentMoney);
    EXPECT_GE(afterRetry, 301) << "the retry credited the run and the crash gear";

    // Through the coin and the checkpoint, then a crash: the continue offer.
    ASSERT_TRUE(g.RunUntil([&] { return g.carObject().position().x > 8.f; }, 12.0));
    // At x > 8 the car has passed the checkpoint at 6 and the coin. The coin's 5 gears are already
    // in the stored balance here, well before the run is recorded.
    EXPECT_EQ(g.checkpoints().lastChecktpoint, (Vec2{6.f, 1.f}));
    EXPECT_EQ(g.coins().currentCoins, 5);
    EXPECT_EQ(g.store().GetInt(keys::kCurrentMoney), afterRetry + 5);
    // The crash happens beyond x = 8, so finding the car at exactly (6, 1) afterwards shows that
    // the continue moved it back.
    g.FlipCarAt(g.carObject().position().x);
    ASSERT_TRUE(g.RunUntil([&] { return !g.carObject().activeSelf(); }, 2.0));
    ASSERT_TRUE(g.level().watchAdPanel->activeSelf());
    // The price is reached by child position: first child of the panel, its fourth child, then
    // that one's first child for the text. Reordering the panel's children breaks this lookup.
    SceneObject* priceElement = g.level().watchAdPanel->GetChild(0)->GetChild(3);
    EXPECT_TRUE(priceElement->activeSelf()) << "no advertisement loaded: pay with gears";
    EXPECT_EQ(priceElement->GetChild(0)->GetComponent<ui::Text>()->text(), "100");

    const int beforePay = g.store().GetInt(keys::kCurrentMoney);
    // No frame runs between this call and the checks below, so the payment, the next price, the
    // car's return and the time scale must all be done within the call. The first continue costs
    // 100, and the label then moves on to 500.
    g.level().AdWatchAndRetry();
    EXPECT_EQ(g.store().GetInt(keys::kCurrentMoney), beforePay - 100);
    EXPECT_EQ(priceElement->GetChild(0)->GetComponent<ui::Text>()->text(), "500");
    EXPECT_TRUE(g.carObject().activeSelf());
    EXPECT_EQ(g.carObject().position().xy(), (Vec2{6.f, 1.f}));
    EXPECT_EQ(g.engine().timeScale(), 1.f);
    const float timeBefore = g.score().time;

    // On to the finish flag.
    ASSERT_TRUE(g.RunUntil([&] { return g.level().mapFinishPanel->activeSelf(); }, 30.0));
    EXPECT_EQ(g.engine().timeScale(), 0.f);
    EXPECT_GT(g.score().time, timeBefore) << "the clock carried on after the continue";
    // The finish leaves a chest value for map 1 in the store; the test fixes only its range, 1 to
    // 3.
    const int chest = g.store().GetInt(keys::Chest(1));
    EXPECT_GE(chest, 1);
    EXPECT_LE(chest, 3);
    // Frames still run at time scale 0, so these ten would show anything that sets the scale back
    // behind the panel.
    g.h->Frames(10);
    EXPECT_EQ(g.engine().timeScale(), 0.f) << "frozen behind the panel";

    // Quit records the run and leaves for the menu.
    const ScoreController& score = g.score();
    // The figures are copied before Quit, which leaves this scene; the reference into it is not
    // used afterwards.
    const float finalScore = score.finalScore, distance = score.distance, time = score.time;
    EXPECT_GT(finalScore, 0.f);
    const int money = g.store().GetInt(keys::kCurrentMoney);
    const float totalDistance = g.store().GetFloat(keys::kTotalDistanceDriven);
    g.input().KeyUp(Key::Up);
    g.level().Quit();
    // Recording the run adds the 5 coin gears again, on top of those paid at pick-up, plus one
    // gear for each full 20 points: a score of 59.9 would add 5 + 2.
    EXPECT_EQ(g.store().GetInt(keys::kCurrentMoney),
              money + 5 + static_cast<int>(std::floor(finalScore / 20.f)));
    EXPECT_FLOAT_EQ(g.store().GetFloat(keys::kTotalDistanceDriven), totalDistance + distance);
    EXPECT_EQ(g.store().GetFloat("mapHard1HighScore"), finalScore);
    // This is only a lower bound, because the total may also hold time from the run before the
    // retry. The 0.01 absorbs float rounding.
    EXPECT_GT(g.store().GetFloat(keys::kTotalTime), time - 0.01f);
    EXPECT_FALSE(g.store().HasPendingChanges());
    EXPECT_FALSE(g.sound().worldOneMusic->isPlaying());
    g.h->Frames(2);
    EXPECT_EQ(g.engine().activeScene().buildIndex(), 0);
}

}  // namespace
}  // namespace dw::test

namespace dw::test {
namespace {

TEST(ChallengeScenario, FrozenUntilTapThenLightsNoContinueAndGainsShownAtFinish) {
    FixtureGame g({.challenge = true, .coinY = 0.3f, .endFlagX = 12.f});
    g.store().SetInt(keys::kCurrentMoney, 50);
    g.store().SetInt(keys::kTotalOil, 3);
    g.LoadLevel();
    EXPECT_EQ(g.carObject().name, "FixtureCar");
    EXPECT_TRUE(g.car().enabled());
    // Three seconds would be ample for the lights to release the car, as the other scenario shows,
    // so a car still held means that the freeze holds the lights too.
    g.h->RunFor(3.0);
    EXPECT_EQ(g.engine().timeScale(), 0.f);
    EXPECT_FALSE(g.car().go) << "the lights wait while the challenge is frozen";
    g.level().Resume(nullptr);  // the "tap to start" control
    ASSERT_TRUE(g.RunUntil([&] { return g.car().go; }, 2.0));

    // A prize node on the way pays oil and gears straight into the balances.
    SceneObject& node =
        MakeTrigger(g.engine().activeScene(), "Node", "PrizeNode", 4.f, 1.f, {0.5f, 4.f});
    // The node is added to the running level at x = 4, between the start and the flag at 12, so
    // the car must cross it to finish.
    auto& prize = node.AddComponent<PrizeNodeController>();
    prize.gears = 20;
    prize.oil = 2;
    prize.isTrigger = true;
    prize.isDestroyable = true;
    g.input().KeyDown(Key::Up);
    ASSERT_TRUE(g.RunUntil([&] { return g.level().mapFinishPanel->activeSelf(); }, 20.0));
    SceneObject* container = g.level().mapFinishPanel->GetChild(0);
    SceneObject* results = container->GetChild(1);
    // Taking off the starting 50 leaves the gain: 5 from the coin and 20 from the node. The panel
    // must show gains too, so oil reads 2 although 3 were in the store before. The padding spaces
    // are part of the expected texts.
    const int gears = g.store().GetInt(keys::kCurrentMoney) - 50;
    EXPECT_EQ(gears, 25) << "the coin and the prize node";
    EXPECT_EQ(results->GetChild(0)->GetComponent<ui::Text>()->text(), "GEARS:         25");
    EXPECT_EQ(results->GetChild(1)->GetComponent<ui::Text>()->text(), "Oil:             2");
    EXPECT_FALSE(container->GetChild(2)->activeSelf());
    EXPECT_FALSE(g.store().HasKey(keys::Chest(1))) << "no chest from a challenge";
}

}  // namespace
}  // namespace dw::test
