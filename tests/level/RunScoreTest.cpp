/*
 * Checks the scoring rules twice: first as plain functions on numbers, then as ScoreController
 * applies them to the store. The controller tests load one of twelve identical levels, so only the
 * build index and the stored difficulty tell the maps apart. They write a run's figures straight
 * into the controller, call SaveStats or HighScore, and read the totals back. The saving calls
 * must leave nothing pending in the store.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/RunScore.h"
#include "state/Keys.h"

namespace dw::test {
namespace {

// With 0.04 s frames the clock reads 0.04, 0.08, 0.12, then steps and returns to 0, dropping the
// extra 0.02. If the excess were carried over, nine frames would still give three steps, but the
// third would come at frame 8; hence the check on the frame number as well as the count.
TEST(RunScore, PenaltyStepDiscardsTheExcess) {
    float timer = 0.f;
    int steps = 0;
    for (int frame = 1; frame <= 9; ++frame) {
        if (runscore::AdvancePenaltyClock(timer, 0.04f)) {
            ++steps;
            EXPECT_EQ(frame % 3, 0) << "a step every third frame (0.12 s), not every 0.1 s";
        }
    }
    EXPECT_EQ(steps, 3);
    timer = 0.f;
    EXPECT_TRUE(runscore::AdvancePenaltyClock(timer, 0.5f)) << "one step however long the frame";
    EXPECT_EQ(timer, 0.f);
}

TEST(RunScore, FinalScoreBonusTripsAndKeys) {
    // The score is the penalty plus the second argument plus five times the third: -30 + 20 + 5 *
    // 4 = 10. With -100 the sum is -60 and is raised to 0.
    EXPECT_EQ(runscore::FinalScore(-30.f, 20.f, 4.f), 10.f);
    EXPECT_EQ(runscore::FinalScore(-100.f, 20.f, 4.f), 0.f) << "never negative";
    // One gear for each full 20 points, rounded down: 39.9 / 20 = 1.995 gives 1.
    EXPECT_EQ(runscore::ScoreBonusGears(39.9f), 1);
    EXPECT_EQ(runscore::ScoreBonusGears(40.f), 2);
    EXPECT_EQ(runscore::ScoreBonusGears(19.99f), 0);
    // One trip is the length of the equator in metres, about 40,075 km.
    EXPECT_FLOAT_EQ(runscore::TripsAroundTheWorld(4.0075e7f), 1.f);
    struct Case {
        bool hard;
        int buildIndex;
        const char* key;
    };
    // Hard maps use the build index as their number, while easy maps start at index 9 and subtract
    // 8, so 11 gives map 3 and 16 gives map 8.
    for (const Case c : {Case{false, 11, "mapEasy3HighScore"}, Case{true, 3, "mapHard3HighScore"},
                         Case{false, 9, "mapEasy1HighScore"}, Case{false, 16, "mapEasy8HighScore"},
                         Case{true, 8, "mapHard8HighScore"}})
        EXPECT_EQ(runscore::HighScoreKey(c.hard, c.buildIndex), c.key);
}

// Scene 11 is an easy map (Map3easy) and scene 3 a hard one.
struct ScoreScenes {
    ScoreScenes() {
        SceneTable table;
        for (int i = 0; i < 12; ++i)
            table.Add("S" + std::to_string(i), [](Scene& s) { BuildCoreLevel(s, {}); });
        h = std::make_unique<EngineHarness>(std::move(table));
    }
    // The frame lets the scene's components start before the test changes them. The returned
    // reference belongs to the loaded scene, so it should not be used after the next Load.
    ScoreController& Load(int index) {
        h->engine->LoadSceneNow(index);
        h->Frames(1);
        return *h->engine->FindWithTag("GameController")->GetComponent<ScoreController>();
    }
    std::unique_ptr<EngineHarness> h;
};

TEST(ScoreControllerStats, SaveStatsCreditsCoinsTwiceWithFlooredBonus) {
    ScoreScenes s;
    Store& store = *s.h->store;
    store.SetInt(keys::kCurrentMoney, 100);
    // The stored total is 75 m short of one trip, and the run below adds exactly 75. Floats of
    // this size are 4 apart, which is why the total is compared with a tolerance.
    store.SetFloat(keys::kTotalDistanceDriven, 4.0075e7f - 75.f);
    store.SetFloat(keys::kTotalTime, 10.f);
    ScoreController& score = s.Load(3);
    // Setting the field directly bypasses the credit at pick-up, so the 5 seen below is the one
    // SaveStats adds: 100 + 5 + floor(59.9 / 20) = 107.
    s.h->engine->FindWithTag("GameController")->GetComponent<CoinController>()->coins = 5;
    score.finalScore = 59.9f;
    score.distance = 75.f;
    score.time = 12.5f;
    score.SaveStats();
    EXPECT_EQ(store.GetInt(keys::kCurrentMoney), 100 + 5 + 2);
    EXPECT_FLOAT_EQ(store.GetFloat(keys::kTotalScoreAccumulated), 59.9f);
    EXPECT_FLOAT_EQ(store.GetFloat(keys::kTotalDistanceDriven), 4.0075e7f);
    EXPECT_FLOAT_EQ(store.GetFloat(keys::kTotalMoneyCollected), 5.f);
    EXPECT_FLOAT_EQ(store.GetFloat(keys::kTotalTime), 22.5f);
    EXPECT_FLOAT_EQ(store.GetFloat(keys::kTripsAroundTheWorld), 1.f);
    EXPECT_FALSE(store.HasPendingChanges());
}

TEST(ScoreControllerStats, HighScoreKeyFollowsDifficultyAndOnlyBeatenRecordsAreSaved) {
    ScoreScenes s;
    Store& store = *s.h->store;
    ScoreController& easy = s.Load(11);
    easy.finalScore = 80.f;
    easy.HighScore();
    EXPECT_EQ(store.GetFloat("mapEasy3HighScore"), 80.f) << "absent difficulty counts as easy";

    store.SetString(keys::kDifficultyMode, "hard");
    store.SetFloat("mapHard3HighScore", 50.f);
    store.Save();
    ScoreController& hard = s.Load(3);
    store.Save();  // the rate-us prompt clears its box at scene start without saving
    hard.finalScore = 50.f;
    hard.HighScore();
    // A record must be strictly beaten: 50 against 50 changes nothing, 50.5 replaces it and is
    // saved at once.
    EXPECT_FALSE(store.HasPendingChanges()) << "an equal score neither replaces nor saves";
    hard.finalScore = 50.5f;
    hard.HighScore();
    EXPECT_EQ(store.GetFloat("mapHard3HighScore"), 50.5f);
    EXPECT_FALSE(store.HasPendingChanges());
    // Index 3 put through the easy rule would give 3 - 8 = -5, so this key would appear if the
    // difficulty were ignored.
    EXPECT_FALSE(store.HasKey("mapEasy-5HighScore"));
}

}  // namespace
}  // namespace dw::test
