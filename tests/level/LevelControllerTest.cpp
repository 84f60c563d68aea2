/*
 * Drives a level through car placement, crash, paid continue, finish, leaving and the pause
 * controls, and checks the outcome in the scene, the store and the log. Choices such as the car
 * index and the balance go into the store before Load(), so that the level finds them when it
 * starts. The tests then call the level controller's methods directly and set scores and
 * checkpoints by hand instead of playing up to them. A scene change replaces the controller, so a
 * reference to it holds only until the next load lands.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "support/CapturingLogSink.h"

namespace dw::test {
namespace {

TEST(LevelControllerPlacement, CreatesChosenCarAtStartScaledDown) {
    LevelHarness l;
    l.store().SetInt(keys::kCarIndex, 1);
    l.Load();
    SceneObject* car = l.engine().FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name, "Car1");
    // The car template sets neither scale nor position, so both values here come from the level's
    // own placement.
    EXPECT_EQ(car->localScale(), (Vec3{0.3f, 0.3f, 0.3f}));
    EXPECT_EQ(car->position(), (Vec3{2.f, 3.f, 0.f}));
    EXPECT_EQ(l.level().player.get(), car);
    EXPECT_EQ(LevelController::_instance.get(), &l.level());
}

TEST(LevelControllerPlacement, CarIndexOutsideTemplatesUsesCarZeroAndLogsError) {
    // The sink has to exist before Load(), because the messages checked below are logged while the
    // car is being placed.
    CapturingLogSink log;
    LevelHarness l;
    // The fixture registers two templates, so only 0 and 1 name a car.
    l.store().SetInt(keys::kCarIndex, 7);
    l.Load();
    EXPECT_EQ(l.engine().FindWithTag("Player")->name, "Car0");
    EXPECT_TRUE(log.HasError("CarIndex 7 names no car; using car 0"));
    EXPECT_TRUE(log.Has("CAR INDEX7"));
}

TEST(LevelControllerPlacement, DebugChoiceOverridesStoredIndexOnlyWhenInRange) {
    struct Case {
        int debugChoose;
        int stored;
        const char* car;
    };
    // A debug choice of 1 beats the stored 0; -1, the fixture's default, leaves the stored 1 in
    // force; 5 lies beyond the two templates and is ignored.
    for (const Case c : {Case{1, 0, "Car1"}, Case{-1, 1, "Car1"}, Case{5, 0, "Car0"}}) {
        LevelHarness l({.debugChooseCar = c.debugChoose});
        l.store().SetInt(keys::kCarIndex, c.stored);
        l.Load();
        EXPECT_EQ(l.engine().FindWithTag("Player")->name, c.car) << c.debugChoose;
    }
}

TEST(LevelControllerPlacement, ChallengeUsesSceneCarAndStartsFrozen) {
    LevelHarness l({.challenge = true});
    l.store().SetInt(keys::kCurrentMoney, 40);
    l.Load();
    // The two car templates are registered here as well, so the name shows that the car already in
    // the scene was taken instead of a new one being built.
    EXPECT_EQ(l.level().player->name, "SceneCar");
    EXPECT_EQ(l.level().player->localScale().x, 0.3f);
    EXPECT_EQ(l.engine().timeScale(), 0.f);
    EXPECT_EQ(l.level().currentGears, 40);
    // Resume accepts a null panel, which lets the clock start when no pause panel was opened.
    l.level().Resume(nullptr);
    EXPECT_EQ(l.engine().timeScale(), 1.f);
}

// A crash: the car is switched off and the level decides what to offer.
struct Crash {
    bool checkpointPassed;
    int money;
    bool watchable;
    bool challenge;
    // True when watchAdPanel should open, false when gameOverPanel should open in its place.
    bool expectOffer;
};

TEST(LevelControllerGameOver, ContinueOnlyAfterCheckpointWithEnoughGears) {
    for (const Crash c : {
             Crash{false, 100000, true, false, false},  // no checkpoint: never an offer
             Crash{true, 100, false, false, true},      // exactly the price
             Crash{true, 99, false, false, false},      // one gear short
             Crash{true, 99, true, false, false},       // short even with an ad ready
             Crash{true, 100, true, false, true},
             Crash{true, 5000, false, true, false},  // challenges never continue
         }) {
        LevelHarness l({.challenge = c.challenge});
        l.store().SetInt(keys::kCurrentMoney, c.money);
        l.Load();
        // A challenge starts with time already stopped, so the clock is set running here to make
        // the zero below the work of ShowGameOverPanel.
        l.engine().SetTimeScale(1.f);
        // Without this the last checkpoint is still the start position, which counts as having
        // passed none.
        if (c.checkpointPassed) l.checkpoints().lastChecktpoint = {40.f, 3.f};
        l.level().SetWatchable(c.watchable);
        l.level().ShowGameOverPanel();
        LevelController& lc = l.level();
        SCOPED_TRACE(testing::Message() << c.checkpointPassed << " " << c.money << " "
                                        << c.watchable << " " << c.challenge);
        EXPECT_EQ(l.engine().timeScale(), 0.f);
        EXPECT_EQ(l.Shown(lc.watchAdPanel), c.expectOffer);
        EXPECT_EQ(l.Shown(lc.gameOverPanel), !c.expectOffer);
        if (c.expectOffer) {
            // The buttons are found by their index in the container, so their order in the panel
            // matters: child 2 shows when an ad is ready, child 3 when the player has to pay.
            EXPECT_EQ(l.ContainerChild(lc.watchAdPanel, 2)->activeSelf(), c.watchable);
            EXPECT_EQ(l.ContainerChild(lc.watchAdPanel, 3)->activeSelf(), !c.watchable);
        }
        // This is the child's own flag, so it can be checked even in the cases where the panel
        // around it stays hidden.
        EXPECT_EQ(l.ContainerChild(lc.gameOverPanel, 1)->activeSelf(), !c.challenge);
    }
}

TEST(LevelControllerGameOver, CheckpointWithinRoundingOfStartCountsAsStart) {
    LevelHarness l;
    l.store().SetInt(keys::kCurrentMoney, 1000);
    l.Load();
    // The sum is a float distinct from 2, so an exact comparison would see a passed checkpoint
    // and, with 1000 gears against a price of 100, open the offer.
    l.checkpoints().lastChecktpoint = {2.f + 5e-6f, 3.f};
    l.level().ShowGameOverPanel();
    EXPECT_TRUE(l.Shown(l.level().gameOverPanel));
}

TEST(LevelControllerContinue, PaidContinuesCost100Then500Then1000AndReloadResets) {
    LevelHarness l;
    l.store().SetInt(keys::kCurrentMoney, 2000);
    l.Load();
    l.checkpoints().lastChecktpoint = {40.f, 5.f};
    LevelController& lc = l.level();
    int expectedMoney = 2000;
    // The balance goes 2000, 1900, 1400, 400: each continue charges the current price and then
    // moves it one step up.
    for (int cost : {100, 500, 1000}) {
        // Stands in for the crash, so that the active car seen after the continue must have been
        // switched back on by it.
        lc.player->SetActive(false);
        lc.ShowGameOverPanel();
        ASSERT_TRUE(l.Shown(lc.watchAdPanel)) << cost;
        EXPECT_EQ(lc.price, cost);
        // No ad was marked as ready, so this call takes the paying path.
        lc.AdWatchAndRetry();
        expectedMoney -= cost;
        EXPECT_EQ(l.store().GetInt(keys::kCurrentMoney), expectedMoney);
        EXPECT_FALSE(l.store().HasPendingChanges()) << "the payment is saved at once";
        EXPECT_TRUE(lc.player->activeSelf());
        EXPECT_EQ(lc.player->position(), (Vec3{40.f, 5.f, 0.f}));
        EXPECT_FALSE(l.Shown(lc.watchAdPanel));
        EXPECT_EQ(l.engine().timeScale(), 1.f);
        l.h->Frames(1);
    }
    EXPECT_EQ(lc.price, 2000);
    lc.Retry();
    // The reload is done by the end of these frames; lc belongs to the old scene, so the price is
    // read through a fresh l.level().
    l.h->Frames(2);
    EXPECT_EQ(l.level().price, 100);
}

TEST(LevelControllerContinue, WatchingLeavesPriceAndBalanceAndKeepsOfferOpen) {
    LevelHarness l;
    l.store().SetInt(keys::kCurrentMoney, 300);
    l.Load();
    l.checkpoints().lastChecktpoint = {40.f, 5.f};
    LevelController& lc = l.level();
    lc.SetWatchable(true);
    lc.ShowGameOverPanel();
    // With an ad ready the same call charges nothing, although 300 gears would cover the price of
    // 100, and it does not close the offer by itself.
    lc.AdWatchAndRetry();
    EXPECT_TRUE(l.Shown(lc.watchAdPanel));
    EXPECT_EQ(lc.price, 100);
    EXPECT_EQ(l.store().GetInt(keys::kCurrentMoney), 300);
    lc.Skip();
    EXPECT_FALSE(l.Shown(lc.watchAdPanel));
    EXPECT_TRUE(l.Shown(lc.gameOverPanel));
}

TEST(LevelControllerFinish, ChestGoesToFirstFreeSlotOfTwoOnHardMapsOnly) {
    struct Case {
        bool easy;
        int slot1, slot2;
        int filled;  // 0: no slot changes
    };
    // In order: both slots free, so the first is filled; the first taken, so the second is; both
    // taken, so neither changes; an easy map, which gives no chest.
    for (const Case c :
         {Case{false, 0, 0, 1}, Case{false, 2, 0, 2}, Case{false, 3, 1, 0}, Case{true, 0, 0, 0}}) {
        CapturingLogSink log;
        LevelHarness l({.easy = c.easy});
        // A zero is not written, so a free slot is a key that is absent from the store.
        if (c.slot1) l.store().SetInt(keys::Chest(1), c.slot1);
        if (c.slot2) l.store().SetInt(keys::Chest(2), c.slot2);
        l.Load();
        l.level().ShowMapFinishPanel();
        EXPECT_EQ(l.engine().timeScale(), 0.f);
        EXPECT_TRUE(l.Shown(l.level().mapFinishPanel));
        const int s1 = l.store().GetInt(keys::Chest(1)), s2 = l.store().GetInt(keys::Chest(2));
        SCOPED_TRACE(testing::Message() << c.easy << " " << c.slot1 << " " << c.slot2);
        // Comparing the two booleans checks both directions: the expected slot must change and the
        // other must keep its value.
        EXPECT_EQ(s1 != c.slot1, c.filled == 1);
        EXPECT_EQ(s2 != c.slot2, c.filled == 2);
        EXPECT_FALSE(l.store().HasKey(keys::Chest(3)));
        // The message appears on hard maps even when both slots are full and the chest is not
        // stored.
        EXPECT_EQ(log.HasFragment("You got chest number "), !c.easy);
        if (c.filled) {
            const int type = c.filled == 1 ? s1 : s2;
            EXPECT_TRUE(log.Has("You got chest number " + std::to_string(type)));
        }
    }
}

// "New best!" shows exactly when the run's score is above the stored best of the map at
// its difficulty, whatever that store held before; the breakdown names the time score and
// the gears the run earns.
TEST(LevelControllerFinish, NewBestShowsExactlyWhenTheStoredHighScoreIsBeaten) {
    struct Case {
        const char* difficulty;
        float stored;  // -1: no high score stored
        float score;
        bool best;
    };
    // A missing best is beaten by 10; an equal score of 200 is not a new best while 200.5 is; and
    // -20 stays below a stored -5, so negative bests are compared as they are.
    for (const Case c : {Case{"hard", -1.f, 10.f, true}, Case{"hard", 200.f, 199.f, false},
                         Case{"hard", 200.f, 200.f, false}, Case{"hard", 200.f, 200.5f, true},
                         Case{"hard", -5.f, -20.f, false}}) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.stored << " " << c.score);
        LevelHarness l;
        l.store().SetString(keys::kDifficultyMode, c.difficulty);
        const bool hard = std::string(c.difficulty) == "hard";
        if (c.stored != -1.f) l.store().SetFloat(keys::MapHighScore(hard, 1), c.stored);
        // The other difficulty's best never counts.
        l.store().SetFloat(keys::MapHighScore(!hard, 1), 1e6f);
        l.Load();
        Scene& scene = l.engine().activeScene();
        SceneObject& mark = scene.CreateObject("NewBest");
        // Starts visible, so in the cases without a new best the finish panel has to hide it
        // actively.
        mark.SetActive(true);
        SceneObject& line = scene.CreateObject("Breakdown");
        auto& text = line.AddComponent<ui::Text>();
        l.score().mapFinishedNewBest = mark;
        l.score().mapFinishedBreakdownText = text;
        l.score().finalScore = c.score;
        l.score().timerScore = -37.f;
        l.level().ShowMapFinishPanel();
        EXPECT_EQ(mark.activeSelf(), c.best);
        // A result of 0 from rfind with position 0 means the text starts with this prefix; the
        // number of gears after it is left open.
        EXPECT_EQ(text.text().rfind("Time score: -37   Gears earned: ", 0), 0u) << text.text();
        // Quit writes the high score, so the mark is checked before this, while the store still
        // holds the old best.
        l.level().Quit();
        EXPECT_EQ(l.store().GetFloat(keys::MapHighScore(hard, 1)), c.best ? c.score : c.stored);
        EXPECT_EQ(l.store().GetFloat(keys::MapHighScore(!hard, 1)), 1e6f);
    }
}

TEST(LevelControllerFinish, ChestTypesFollowFiveThreeOneNinths) {
    LevelHarness l;
    l.Load();
    // Indexed by chest type; entry 0 counts the finishes that left the slot empty.
    int counts[4] = {};
    for (int i = 0; i < 9000; ++i) {
        // The slot is emptied before each draw, since a taken slot keeps its chest and the same
        // type would be counted again.
        l.store().SetInt(keys::Chest(1), 0);
        l.level().LevelIsFinished();
        ++counts[l.store().GetInt(keys::Chest(1))];
    }
    EXPECT_EQ(counts[0], 0);
    // 9000 draws at 5/9, 3/9 and 1/9 give 5000, 3000 and 1000 on average. The tolerances are about
    // four standard deviations or more, the deviations being roughly 47, 45 and 30.
    EXPECT_NEAR(counts[1], 5000, 200);
    EXPECT_NEAR(counts[2], 3000, 200);
    EXPECT_NEAR(counts[3], 1000, 120);
}

TEST(LevelControllerLeave, QuitCreditsRunAndLoadsMenuOnBackDoesNot) {
    for (bool quit : {true, false}) {
        LevelHarness l;
        l.store().SetInt(keys::kCurrentMoney, 10);
        l.store().SetString(keys::kDifficultyMode, "hard");
        l.Load();
        l.score().finalScore = 45.f;
        l.level().ShowGameOverPanel();
        if (quit)
            l.level().Quit();
        else
            l.level().OnBack();
        // The score of 45 earns 2 gears, so 10 becomes 12; opening the game-over panel credits
        // nothing by itself, as the OnBack case shows.
        EXPECT_EQ(l.store().GetInt(keys::kCurrentMoney), quit ? 12 : 10);
        EXPECT_EQ(l.store().GetFloat(keys::MapHighScore(true, 1)), quit ? 45.f : 0.f);
        l.h->Frames(2);  // an asynchronous load asked between frames lands a frame later
        EXPECT_EQ(l.engine().activeScene().buildIndex(), 0);
    }
}

// Quit and Retry credit the run themselves, so the shutdown that follows must not credit it again;
// with neither called, the shutdown has to do it.
TEST(LevelControllerLeave, ClosingTheGameOnTheFinishPanelCreditsTheRunOnce) {
    enum class Before { Nothing, Quit, Retry, GameOverPanel };
    for (Before before : {Before::Nothing, Before::Quit, Before::Retry, Before::GameOverPanel}) {
        SCOPED_TRACE(static_cast<int>(before));
        LevelHarness l;
        l.store().SetInt(keys::kCurrentMoney, 10);
        l.store().SetString(keys::kDifficultyMode, "hard");
        l.Load();
        l.score().finalScore = 45.f;
        if (before == Before::GameOverPanel)
            l.level().ShowGameOverPanel();
        else
            l.level().ShowMapFinishPanel();
        if (before == Before::Quit) l.level().Quit();
        if (before == Before::Retry) l.level().Retry();
        // The window closes (or SIGTERM arrives) before the next scene is up.
        l.engine().Shutdown();
        const bool credited = before != Before::GameOverPanel;
        // A second credit would give 14 here.
        EXPECT_EQ(l.store().GetInt(keys::kCurrentMoney), credited ? 12 : 10);
        EXPECT_EQ(l.store().GetFloat(keys::MapHighScore(true, 1)), credited ? 45.f : 0.f);
        // The accumulated total would show a double credit as 90, which the high score could not,
        // since storing 45 twice leaves it at 45.
        EXPECT_EQ(l.store().GetFloat(keys::kTotalScoreAccumulated), credited ? 45.f : 0.f);
        EXPECT_FALSE(l.store().HasPendingChanges());
    }
}

TEST(LevelControllerLeave, TutorialRetryReturnsToLastCheckpointWithoutReload) {
    LevelHarness l({.tutorial = true});
    l.store().SetInt(keys::kCurrentMoney, 10);
    l.Load();
    LevelController& lc = l.level();
    lc.player->SetActive(false);
    lc.ShowGameOverPanel();
    EXPECT_TRUE(l.Shown(lc.gameOverPanel));
    lc.Retry();
    l.h->Frames(1);
    EXPECT_EQ(&l.level(), &lc) << "no reload";
    EXPECT_TRUE(lc.player->activeSelf());
    // No checkpoint was passed, so the last one is still the start position.
    EXPECT_EQ(lc.player->position(), (Vec3{2.f, 3.f, 0.f}));
    EXPECT_EQ(l.store().GetInt(keys::kCurrentMoney), 10) << "the tutorial credits nothing";
    EXPECT_EQ(l.engine().timeScale(), 1.f);
}

TEST(LevelControllerControls, PauseResumeMusicAndLift) {
    LevelHarness l;
    l.Load();
    LevelController& lc = l.level();
    SceneObject& panel = l.engine().activeScene().CreateObject("PausePanel");
    panel.SetActive(false);
    lc.Pause(&panel);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(l.engine().timeScale(), 0.f);
    lc.Resume(&panel);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(l.engine().timeScale(), 1.f);

    lc.MusicOnOff();
    // The setting reads as 0 until first written, so the first toggle stores 1; the volume follows
    // the stored value.
    EXPECT_EQ(l.store().GetInt(keys::kSoundSettings), 1);
    EXPECT_EQ(AudioListener::volume(), 1.f);
    EXPECT_FALSE(l.store().HasPendingChanges());
    lc.MusicOnOff();
    EXPECT_EQ(l.store().GetInt(keys::kSoundSettings), 0);
    EXPECT_EQ(AudioListener::volume(), 0.f);
    // The volume is static state that outlives this harness, so it is put back for the tests that
    // run after this one.
    AudioListener::SetVolume(1.f);

    lc.player->SetPosition({7.f, 2.f, 0.f});
    lc.ResetCarPosition();
    // The car is lifted by one unit, y from 2 to 3, and keeps its x of 7, whereas OnReset below
    // moves it back to the start.
    EXPECT_EQ(lc.player->position(), (Vec3{7.f, 3.f, 0.f}));
    lc.OnReset();
    EXPECT_EQ(lc.player->position(), (Vec3{2.f, 3.f, 0.f}));
}

}  // namespace
}  // namespace dw::test
