// The map card's best-run line and run chart follow the chosen map and difficulty; the
// statistics panel charts every map's runs.

#include "menu/RunChart.h"

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "content/BuildFingerprint.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "state/RunRecord.h"
#include "state/RunTables.h"

namespace dw {
namespace {

using test::MenuFixture;

// Builds the smallest run the tests need: one default pose at time zero, and an outcome in which
// crashed is the opposite of finished. The time is fixed at 61.25 s, which the card prints as
// 61.2.
RunRecord MakeRun(const std::string& map, int difficulty, int score, bool finished) {
    RunRecord r;
    r.fingerprint = "00112233445566ff";
    // Runs made here share one date, so it cannot tell which of them is newer.
    r.date = "12/25/2026 10:00:00";
    r.mapKey = map;
    r.difficulty = difficulty;
    r.poses = {CarPose{}};
    r.poseTimes = {0.f};
    r.outcome = {.finished = finished, .crashed = !finished, .score = score, .time = 61.25f};
    return r;
}

// A bar's visible state as plain values. Green means that the green part of its colour is greater
// than the red part.
struct Bar {
    bool shown;
    float height;
    bool green;
};
// Copies the values out of the widgets, left to right, so a list taken earlier does not follow
// later changes of the chart.
std::vector<Bar> Bars(const RunChart& chart) {
    std::vector<Bar> bars;
    for (const auto& b : chart.bars)
        bars.push_back({b->gameObject().activeSelf(),
                        b->gameObject().GetComponent<ui::UiRect>()->sizeDelta.y,
                        b->color.g > b->color.r});
    return bars;
}

TEST(RunChart, MapCardFollowsTheChosenMapAndDifficulty) {
    MenuFixture f;
    {
        // The inner block ends the table object before the menu loads and reads the same database.
        RunTables tables(f.store().database());
        for (const RunRecord& r : {MakeRun("1", 0, 400, true), MakeRun("1", 0, 100, false),
                                   MakeRun("2", 1, 999, true), MakeRun("1", 1, 800, true)})
            tables.RecordRun(r, EncodeRun(r));
        // This run carries the fingerprint of the running build, unlike the four above. That is
        // what makes its replay available further down.
        RunRecord own = MakeRun("3", 1, 500, true);
        own.fingerprint = BuildFingerprint();
        tables.RecordRun(own, EncodeRun(own));
    }
    f.LoadReturningMenu();
    const std::string card = "Canvas/Home/MapCard/";
    auto* chart = f.Find(card + "RunChart")->GetComponent<RunChart>();
    ASSERT_NE(chart, nullptr);
    // The stored selection counts maps from zero while the runs name them from one, so 0 picks the
    // runs of map "1". The card takes up the change on the next frame.
    f.store().SetInt(keys::kCurrentSelectedMap, 0);
    f.store().SetString(keys::kDifficultyMode, "easy");
    f.harness.Frames(1);
    // The 800 on the same map was scored on hard, so the best easy run is the 400.
    EXPECT_EQ(f.TextAt(card + "BestRun"), "Best 400  \u00b7  61.2 s");
    // Recorded by another build: shown, but it cannot be played again here.
    EXPECT_FALSE(f.Find(card + "WatchBest")->GetComponent<ui::Button>()->interactable);
    // The caption counts map 1's runs on both difficulties, crashed ones included: 400, 100 and
    // 800.
    EXPECT_EQ(f.TextAt(card + "RunChart/Caption"), "Last 3 runs");
    // Map 1's three runs, newest on the right, against its best shown score.
    const auto bars = Bars(*chart);
    // The chart has 20 bars filled from the right, so three runs leave the first 17 hidden.
    ASSERT_EQ(bars.size(), 20u);
    for (int i = 0; i < 17; ++i) EXPECT_FALSE(bars[i].shown) << i;
    EXPECT_TRUE(bars[17].shown && bars[17].green);
    EXPECT_TRUE(bars[18].shown && !bars[18].green);
    EXPECT_TRUE(bars[19].shown && bars[19].green);
    // Heights are shares of the highest score shown, 800: the newest run fills the chart, 400
    // gives a half and 100 gives an eighth, though never less than 3.
    EXPECT_FLOAT_EQ(bars[19].height, chart->chartHeight);
    EXPECT_FLOAT_EQ(bars[17].height, chart->chartHeight * 0.5f);
    EXPECT_FLOAT_EQ(bars[18].height, std::max(3.f, chart->chartHeight * 0.125f));  // never flat

    f.store().SetString(keys::kDifficultyMode, "hard");
    f.harness.Frames(1);
    EXPECT_EQ(f.TextAt(card + "BestRun"), "Best 800  \u00b7  61.2 s");
    f.store().SetInt(keys::kCurrentSelectedMap, 2);
    f.harness.Frames(1);
    // Index 2 is map 3, whose best run was recorded under this build's fingerprint, so the button
    // is enabled.
    EXPECT_TRUE(f.Find(card + "WatchBest")->GetComponent<ui::Button>()->interactable);
    // Index 4 is map 5, for which nothing was recorded.
    f.store().SetInt(keys::kCurrentSelectedMap, 4);
    f.harness.Frames(1);
    EXPECT_EQ(f.TextAt(card + "BestRun"), "No finished run yet");
    EXPECT_FALSE(f.Find(card + "WatchBest")->GetComponent<ui::Button>()->interactable);
    EXPECT_EQ(f.TextAt(card + "RunChart/Caption"), "No runs yet");
}

TEST(RunChart, StatisticsChartShowsEveryMapsRuns) {
    MenuFixture f;
    {
        RunTables tables(f.store().database());
        // Spreads 45 runs over eight maps and both difficulties, with each third one crashed.
        // Scores rise in steps of 10, from 10 to 450, so a bar's height tells which run it stands
        // for.
        for (int i = 0; i < 45; ++i) {
            const RunRecord r = MakeRun(std::to_string(1 + i % 8), i % 2, 10 * (i + 1), i % 3 != 0);
            tables.RecordRun(r, EncodeRun(r));
        }
    }
    f.LoadReturningMenu();
    ASSERT_TRUE(f.Click("Canvas/TopBar/Stats"));
    EXPECT_EQ(f.TextAt("Canvas/statsPanel/Window/ScoreChart/Caption"), "Score per run, last 40");
    auto* chart = f.Find("Canvas/statsPanel/Window/ScoreChart")->GetComponent<RunChart>();
    const auto bars = Bars(*chart);
    ASSERT_EQ(bars.size(), 40u);
    for (const Bar& b : bars) EXPECT_TRUE(b.shown);
    EXPECT_FLOAT_EQ(bars.back().height, chart->chartHeight);  // run 45 scored the most
    // With 40 of 45 runs shown, the first five drop out. The oldest bar is i = 5 with a score of
    // 60, measured against the top score of 450.
    EXPECT_FLOAT_EQ(bars.front().height, chart->chartHeight * 60.f / 450.f);
}

}  // namespace
}  // namespace dw
