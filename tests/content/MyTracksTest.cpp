// The map chooser's "My tracks" page lists the track files of the data folder; one is
// played free from it, and its best score comes back to the page from the user track
// tables, leaving the map high scores alone.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>

#include "LevelAssets.h"
#include "content/GameScenes.h"
#include "content/levels/TrackFile.h"
#include "content/tracks/StarterTrack.h"
#include "content/tracks/TrackHash.h"
#include "content/tracks/TrackScores.h"
#include "content/tracks/TrackSession.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "support/TempDir.h"

namespace dw {
namespace {

// Drives the whole game headlessly through its widgets: the fixture fills a temporary data folder,
// starts an engine on it, and the first test clicks from the menu to a run and back. Click and
// Frames move the game on, TextAt reads what the page shows, and the store and the shared
// TrackSession let the test check the same run from behind the screen. The track files must be on
// disk before the page is opened. The second test checks the score table alone, on an in-memory
// store.
constexpr char kPage[] = "Canvas/mapsPanel/Window/scrollMyTracks/";

class MyTracks : public ::testing::Test {
  protected:
    // The engine takes plain pointers to the store, clock and seeds, so those are ready before it
    // is built. The fixed time and seed keep the run from depending on the day or on chance.
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "tracks");
        text = trackfile::Write(StarterTrack());
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before anything reads it.
        std::ofstream(dir.path() / "tracks" / "a-starter.json") << text;
        std::ofstream(dir.path() / "tracks" / "b-broken.json") << "{\"format\": 1, \"title\": 5, \"world\": 0, \"sections\": []}";
        std::ofstream(dir.path() / "tracks" / "notes.txt") << "not a track";
        store = Store::Open(dir.path());
        clock.Set(DateTime::FromParts(2026, 12, 23, 9, 0, 0));
        seeds.Fix(99);
        engine = std::make_unique<Engine>(MakeGameScenes(test::LevelAssets(), session),
                                          EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds});
        ui = std::make_unique<ui::UiSystem>(*engine);
    }
    void TearDown() override {
        // The UI holds a reference to the engine, so it goes first, and the engine goes before the
        // store, clock and seeds it points to.
        engine->Shutdown();
        ui.reset();
        engine.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.f / 60.f);
    }
    void OpenMenu() {
        // The first start goes to the tutorial; the second is a returning player's menu.
        for (int i = 0; i < 2; ++i) {
            engine->LoadSceneNow(scenes::kMainMenu);
            Frames(1);
        }
    }
    ::testing::AssertionResult Click(const std::string& path) {
        // A missing widget fails with its path in the message instead of a bare false. The frame
        // after the click lets the game act on it before the test looks.
        if (!ui->ClickAt(path)) return ::testing::AssertionFailure() << "no active widget at " << path;
        Frames(1);
        return ::testing::AssertionSuccess();
    }
    // A missing object or text gives a placeholder that names the path, so a failed comparison
    // shows what was not found and a null is never followed.
    std::string TextAt(const std::string& path) {
        SceneObject* o = engine->FindPath(path);
        auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }

    // Declared first and so destroyed last: the folder outlives the store opened in it.
    test::TempDir dir;
    // The exact text of a-starter.json, kept so that the test can hash it and compare with the
    // session.
    std::string text;
    std::unique_ptr<Store> store;
    Clock clock;
    SeedSource seeds{clock};
    // Shared with the scenes, so the test sees the hash of the track the page chose.
    std::shared_ptr<TrackSession> session = std::make_shared<TrackSession>();
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ui::UiSystem> ui;
};

TEST_F(MyTracks, ListedPlayedFreeAndTheBestScoreKept) {
    OpenMenu();
    ASSERT_TRUE(Click("Canvas/Home/MapCard/ChangeMap"));
    ASSERT_TRUE(Click("Canvas/mapsPanel/Window/scrollWorlds/MyTracks"));
    const std::string row = std::string(kPage) + "Track1/";
    EXPECT_EQ(TextAt(row + "Title"), "My Track");
    EXPECT_EQ(TextAt(row + "Info"), "Green Hills  ·  182 m");
    EXPECT_EQ(TextAt(row + "Best"), "Best  easy -  ·  hard -");
    // The a- and b- prefixes fix the row order. A track that can't be read still gets a row,
    // titled with its file name because it has no usable title.
    EXPECT_EQ(TextAt(std::string(kPage) + "Track2/Title"), "b-broken.json");
    EXPECT_NE(TextAt(std::string(kPage) + "Track2/Error").find("1:15: title: must be text"),
              std::string::npos)
        << TextAt(std::string(kPage) + "Track2/Error");
    EXPECT_EQ(engine->FindPath(std::string(kPage) + "Track3"), nullptr) << "only .json files";
    // Each problem is added as a non-fatal failure, so one run reports them all.
    for (const auto& problem : ui::CheckLayout(*engine, *ui, nullptr).problems)
        ADD_FAILURE() << problem.Line();

    // Read before the start, so that the later comparison covers whatever starting the run does.
    const int oil = store->GetInt(keys::kTotalOil);
    ASSERT_TRUE(Click(row + "Easy"));
    Frames(1);
    ASSERT_EQ(engine->activeScene().name(), scenes::kUserTrack);
    EXPECT_EQ(store->GetInt(keys::kTotalOil), oil) << "user tracks cost no oil";
    EXPECT_EQ(session->hash, TrackHash(text));

    // Lights, then four seconds on the gas; then pause and back to the menu.
    Frames(120);
    engine->input().KeyDown(Key::Up);
    Frames(240);
    // At 60 frames a second this ends 240 / 60 = 4 s of gas, after 2 s of waiting.
    engine->input().KeyUp(Key::Up);
    ASSERT_TRUE(Click("Canvas HUD/PauseButton"));
    ASSERT_TRUE(Click("Canvas Panels/PausePanel/Window/Quit"));
    Frames(3);
    EXPECT_EQ(engine->activeScene().name(), "MainMenu");

    // Opened on the game's own database, so it reads what the run wrote. Leaving through the pause
    // panel still counts as one run with a score.
    TrackScores scores(store->database());
    EXPECT_EQ(scores.Runs(session->hash, Difficulty::Easy), 1);
    const auto best = scores.Best(session->hash, Difficulty::Easy);
    // Must stop the test when empty, since the value is dereferenced here and again for the row
    // text.
    ASSERT_TRUE(best.has_value());
    EXPECT_GT(*best, 0.f);
    EXPECT_FALSE(scores.Best(session->hash, Difficulty::Hard).has_value());
    for (const auto& entry : store->All())
        EXPECT_EQ(entry.key.find("HighScore"), std::string::npos) << entry.key;

    ASSERT_TRUE(Click("Canvas/Home/MapCard/ChangeMap"));
    ASSERT_TRUE(Click("Canvas/mapsPanel/Window/scrollWorlds/MyTracks"));
    // The row shows whole points: a best of 123.4 would read "easy 123", while hard keeps its
    // dash.
    EXPECT_EQ(TextAt(row + "Best"), fmt::format("Best  easy {:.0f}  ·  hard -", *best));
}

TEST(TrackScores, KeepsTheBestOfEveryRun) {
    auto db = Store::InMemory();
    TrackScores scores(db->database());
    // Scores go in from top to bottom: 80 after 120 leaves 120 standing, then 300 replaces it. The
    // count still reaches 3, because a lower score is a run too.
    const struct {
        float score;
        float best;
    } runs[] = {{120.f, 120.f}, {80.f, 120.f}, {300.f, 300.f}};
    for (const auto& r : runs) {
        ASSERT_TRUE(scores.Record("abc", Difficulty::Hard, {r.score, false}));
        EXPECT_EQ(scores.Best("abc", Difficulty::Hard), r.best);
    }
    EXPECT_EQ(scores.Runs("abc", Difficulty::Hard), 3);
    // Scores belong to a hash and difficulty together, so neither the same track on easy nor
    // another track on hard sees them.
    EXPECT_FALSE(scores.Best("abc", Difficulty::Easy).has_value());
    EXPECT_FALSE(scores.Best("other", Difficulty::Hard).has_value());
}

}  // namespace
}  // namespace dw
