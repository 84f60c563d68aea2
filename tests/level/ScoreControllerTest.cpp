/*
 * Checks that ScoreController turns the camera's position, the clock, the penalty and the gears
 * into the figures and HUD lines of a run. The tests set the controller's go flag themselves, run
 * frames of chosen length and compare each line with the field behind it. The later ones look at
 * when a line is rewritten and how it is rounded. The last one starts the controller in a scene
 * without a camera and expects an error in the log.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <iterator>

#include <cmath>
#include <cstdio>

#include "FixtureLevel.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"
#include "support/CapturingLogSink.h"

namespace dw::test {
namespace {

// Builds the expected text from the field's current value, so a check does not depend on the exact
// position reached in a frame.
std::string TwoDecimals(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

TEST(ScoreController, HudTextsPenaltyEveryThirdFortyMillisecondFrameAndFrozenClock) {
    FixtureGame g({.startLights = false});
    // The balance is stored before the load and must reach the HUD unchanged.
    g.store().SetInt(keys::kCurrentMoney, 42);
    g.LoadLevel();
    ScoreController& s = g.score();
    SceneObject* camera = g.engine().FindWithTag("MainCamera");
    EXPECT_TRUE(s.progressBarCheck);
    EXPECT_EQ(s.progressSlider->fillImage()->color, Color::Hex(0x33aa55));
    EXPECT_EQ(g.engine()
                  .FindPath("Canvas HUD/ProgressSlider/Handle Slide Area/Handle")
                  ->GetComponent<ui::Image>()
                  ->sprite,
              "car0-mini");

    // Three frames of 0.04 s make 0.12 s, enough for one penalty step if the run had been
    // released.
    g.h->Frames(3, 0.04f);
    EXPECT_EQ(s.timerScore, 0.f) << "no penalty before the release";
    EXPECT_EQ(s.timerScoreText->text(), "");
    EXPECT_EQ(s.moneyText->text(), "42");
    // The camera follows the car; its x is the distance (the game-controller object is at 0).
    EXPECT_FLOAT_EQ(s.distance, camera->position().x);
    // With no coins and no penalty the score is five points a metre, and a position left of the
    // origin gives 0.
    EXPECT_FLOAT_EQ(s.finalScore, std::max(0.f, 5.f * s.distance));

    s.go = true;
    for (int frame = 1; frame <= 9; ++frame) {
        g.h->Frames(1, 0.04f);
        // Integer division gives the steps so far: 0 for frames 1 and 2, 1 from frame 3, 3 at
        // frame 9.
        EXPECT_EQ(s.timerScore, -static_cast<float>(frame / 3)) << frame;
    }
    EXPECT_EQ(s.timerScoreText->text(), "Time score: -3");
    // Nine frames of 0.04 s make 0.36. The three frames before the release are not counted, or the
    // line would read 0.48.
    EXPECT_EQ(s.timeText->text(), "Time: 0.36");
    // The camera may move again during the frame, so the checks below use the controller's own
    // distance and not 12.4.
    camera->SetPosition({12.4f, 0.f, -10.f});
    g.engine().FindWithTag("Player")->SetPosition({10.2f, 1.f, 0.f});
    g.h->Frames(1, 0.04f);
    EXPECT_EQ(s.distanceText->text(),
              "Distance: " + std::to_string(std::lround(s.distance)) + " meters");
    EXPECT_EQ(s.progressText->text(), "Progress: " + TwoDecimals(s.progress) + " %");
    // The finish is 30 m away on this level, so 12 m would read as 40 percent.
    EXPECT_NEAR(s.progress, s.distance / 30.f * 100.f, 1e-3f);
    EXPECT_EQ(s.progressSlider->value(), s.progress);
    EXPECT_EQ(s.finalScoreText->text(), "Score: " + std::to_string(std::lround(s.finalScore)));
    EXPECT_EQ(s.gameOverDistanceText->text(), s.distanceText->text());

    g.engine().SetTimeScale(0.f);
    const float penalty = s.timerScore, clock = s.time;
    // Thirty frames make 1.2 s, time for ten penalty steps, yet at time scale 0 neither the
    // penalty nor the clock may move.
    g.h->Frames(30, 0.04f);
    EXPECT_EQ(s.timerScore, penalty);
    EXPECT_EQ(s.time, clock);

    // Coin values add up over calls, 10 + 2.5. The line is refreshed at the next frame even though
    // the time scale is still 0.
    s.CalculateScore(10.f);
    s.CalculateScore(2.5f);
    g.h->Frames(1);
    EXPECT_EQ(s.coinsValue->text(), "Coins value: 12.5");
}

// The lines are written only when their value moves, yet every change shows the same
// frame, and a line written over by something else gets its value back at the next frame.
TEST(ScoreController, HudLinesFollowTheirValuesTheFrameTheyChange) {
    FixtureGame g({.startLights = false});
    g.store().SetInt(keys::kCurrentMoney, 42);
    g.LoadLevel();
    ScoreController& s = g.score();
    SceneObject* camera = g.engine().FindWithTag("MainCamera");
    g.h->Frames(2);
    camera->SetPosition({7.6f, 0.f, -10.f});
    g.h->Frames(1);
    const std::string distanceLine = s.distanceText->text();
    EXPECT_EQ(distanceLine, "Distance: " + std::to_string(std::lround(s.distance)) + " meters");
    // The version tells whether the text was written at all; comparing the words could not reveal
    // a rewrite with the same content.
    const uint64_t version = s.distanceText->version();
    g.h->Frames(3);
    EXPECT_EQ(s.distanceText->version(), version) << "an unchanged line is not rewritten";

    g.store().SetInt(keys::kCurrentMoney, 43);
    s.CalculateScore(4.f);
    g.h->Frames(1);
    EXPECT_EQ(s.moneyText->text(), "43");
    EXPECT_EQ(s.coinsValue->text(), "Coins value: 4");
    EXPECT_EQ(s.finalScoreText->text(), "Score: " + std::to_string(std::lround(s.finalScore)));

    // The values behind these lines do not change here. A controller that compared only its values
    // with the last ones shown would leave the foreign text standing, so the text itself has to
    // count as well.
    s.distanceText->SetText("Distance: 0 meters");
    s.moneyText->SetText("");
    g.h->Frames(1);
    EXPECT_EQ(s.distanceText->text(), distanceLine);
    EXPECT_EQ(s.moneyText->text(), "43");
}

// Positions on and around the points where a shown digit rolls over, one frame each: every
// line reads as the value formatted afresh, whichever line the frame before showed.
TEST(ScoreController, RoundedLinesMatchTheirValuesAcrossEveryRollOver) {
    FixtureGame g({.startLights = false});
    g.LoadLevel();
    ScoreController& s = g.score();
    SceneObject* camera = g.engine().FindWithTag("MainCamera");
    g.h->Frames(1);
    s.go = true;
    // The format rounds exact ties to the even digit, so 2.5 reads 2 and 3.5 reads 4, and -0.3
    // reads -0. The repeated 0.3 covers an unchanged position, and 1e12 a jump to a huge value and
    // back.
    const float xs[] = {2.4999f, 2.5f,  2.5001f, 3.5f,   3.49f, -0.3f, -0.f, 0.f,    0.4999999f,
                        0.5f,    -0.5f, -1.5f,   0.003f, 0.15f, 0.3f,  0.3f, 1e12f, -2.5f, 7.f};
    // Six frame lengths cycle over nineteen positions, so the pairings vary. They include steps
    // smaller than the clock's last shown digit and a frame of no length, in which the time line
    // has nothing new to show.
    const float dts[] = {0.005f, 0.0049f, 0.0001f, 0.02f, 0.f, 0.0133f};
    int frame = 0;
    for (const float x : xs) {
        camera->SetPosition({x, 0.f, -10.f});
        g.h->Frames(1, dts[frame++ % std::size(dts)]);
        EXPECT_EQ(s.distanceText->text(), fmt::format("Distance: {:.0f} meters", s.distance)) << x;
        EXPECT_EQ(s.progressText->text(), fmt::format("Progress: {:.2f} %", s.progress)) << x;
        EXPECT_EQ(s.finalScoreText->text(), fmt::format("Score: {:.0f}", s.finalScore)) << x;
        EXPECT_EQ(s.timeText->text(), fmt::format("Time: {:.2f}", s.time)) << x;
    }
}

TEST(ScoreController, NoMainCameraStopsStartUpWithItsMessage) {
    // The sink is created before the engine, so it is in place when the scene starts and the
    // message is logged.
    CapturingLogSink log;
    SceneTable table;
    table.Add("Bare",
              [](Scene& s) { s.CreateObject("GameController").AddComponent<ScoreController>(); });
    EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    h.Frames(2);
    // The wording is compared exactly, so changing the message in the controller means changing it
    // here.
    EXPECT_TRUE(log.HasError("Main camera missing...fix it idiota -_-"));
}

}  // namespace
}  // namespace dw::test
