// Watching the best run: the level plays the recording again to its finish with the
// recorded score, at any speed, whatever the player presses meanwhile; leaving returns
// to the menu and the player's store is as it was: nothing is credited.

#include "content/replay/ReplayTheatre.h"

#include <gtest/gtest.h>

#include "LevelAssets.h"
#include "content/GameScenes.h"
#include "content/autodrive/Autodrive.h"
#include "level/LevelController.h"
#include "level/ScoreController.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "state/RunRecord.h"
#include "state/RunTables.h"

namespace dw {
namespace {

TEST(ReplayTheatre, WatchingPlaysTheBestRunToItsFinishAndCreditsNothing) {
    std::optional<RunRecord> run;
    {
        auto scratch = Store::InMemory();
        run = RunAutodrive(test::LevelAssets(), *scratch,
                           {.map = 1, .difficulty = Difficulty::Easy, .record = true})
                  .recording;
    }
    ASSERT_TRUE(run && run->outcome.finished);

    auto store = Store::InMemory();
    store->SetInt(keys::kFirstLaunch, 1);
    store->SetInt(keys::kCurrentMoney, 12);
    store->SetInt(keys::kTotalOil, 3);
    store->Save();
    RunTables tables(store->database());
    ASSERT_TRUE(tables.RecordRun(*run, EncodeRun(*run)));
    const auto historyBefore = tables.History().size();

    Clock clock;
    SeedSource seeds(clock);
    Engine engine(MakeGameScenes(test::LevelAssets()),
                  EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds});
    ui::UiSystem ui(engine);
    ReplayTheatre theatre(engine, tables, nullptr, nullptr,
                          {.screenSize = [&ui] { return ui.screenSize(); }});
    engine.LoadSceneNow(scenes::kMainMenu);
    engine.Frame(1.f / 60.f);

    // The menu asks through the persistent desk, as the map card's button does.
    SceneObject* desk = engine.Find("ReplayTheatre");
    ASSERT_NE(desk, nullptr);
    desk->GetComponent<WatchDesk>()->watch(1, 0);
    ASSERT_TRUE(theatre.Tick(1.f / 60.f));
    ASSERT_TRUE(theatre.watching());
    EXPECT_EQ(engine.activeScene().buildIndex(), scenes::kFirstEasyMap);
    EXPECT_NE(engine.FindPath("Canvas Replay/ReplayBar/Leave"), nullptr);

    // Half speed plays a recorded frame every other tick; pausing plays none.
    theatre.Press(ReplayTheatre::Button::Half);
    const auto at = theatre.frame();
    for (int i = 0; i < 10; ++i) theatre.Tick(1.f / 60.f);
    EXPECT_EQ(theatre.frame(), at + 5);
    theatre.Press(ReplayTheatre::Button::Pause);
    for (int i = 0; i < 10; ++i) theatre.Tick(1.f / 60.f);
    EXPECT_EQ(theatre.frame(), at + 5);
    theatre.Press(ReplayTheatre::Button::Pause);
    // A click on the bar, a key or the pad's stick choose the speed.
    ASSERT_TRUE(ui.ClickAt("Canvas Replay/ReplayBar/Four"));
    theatre.Tick(1.f / 60.f);
    EXPECT_EQ(theatre.speed(), 4.f);
    ASSERT_TRUE(ui.ClickAt("Canvas Replay/ReplayBar/One"));
    theatre.Tick(1.f / 60.f);
    EXPECT_EQ(theatre.speed(), 1.f);
    engine.input().KeyDown(Key::Right);
    theatre.Tick(1.f / 60.f);
    EXPECT_EQ(theatre.speed(), 2.f);
    engine.input().KeyUp(Key::Right);
    engine.input().SetStick(0.9f, 0.f);
    theatre.Tick(1.f / 60.f);
    EXPECT_EQ(theatre.speed(), 4.f);
    engine.input().SetStick(0.f, 0.f);
    theatre.Tick(1.f / 60.f);

    // The player leans on reverse and jump at four times the speed: the run is the recording's.
    theatre.Press(ReplayTheatre::Button::Four);
    engine.input().KeyDown(Key::Down);
    for (int i = 0; i < 40000 && theatre.frame() < theatre.frames(); ++i) {
        if (i % 50 == 0) engine.input().KeyDown(Key::S);
        if (i % 50 == 25) engine.input().KeyUp(Key::S);
        theatre.Tick(1.f / 60.f);
    }
    ASSERT_EQ(theatre.frame(), theatre.frames());
    LevelController* level = LevelController::_instance.get();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->mapFinishPanel->activeSelf());
    const auto* score = level->gameController->GetComponent<ScoreController>();
    EXPECT_EQ(static_cast<int>(std::lround(score->finalScore)), run->outcome.score);
    EXPECT_FLOAT_EQ(score->distance, run->outcome.distance);

    // Restart begins the run again; Escape leaves for the menu.
    theatre.Press(ReplayTheatre::Button::Restart);
    theatre.Tick(1.f / 60.f);
    EXPECT_LT(theatre.frame(), 10u);
    engine.input().KeyDown(Key::Escape);
    theatre.Tick(1.f / 60.f);
    EXPECT_FALSE(theatre.watching());
    EXPECT_EQ(engine.activeScene().buildIndex(), scenes::kMainMenu);
    EXPECT_EQ(&engine.store(), store.get());
    engine.Frame(1.f / 60.f);
    engine.Shutdown();

    // Nothing of the watched run reached the player's store or the run tables. The menu
    // start itself writes what it writes at every start; compare the run's keys.
    EXPECT_EQ(store->GetInt(keys::kCurrentMoney), 12);
    EXPECT_EQ(store->GetInt(keys::kTotalOil), 3);
    for (const char* key : {keys::kTotalScoreAccumulated, keys::kTotalDistanceDriven,
                            keys::kTotalMoneyCollected})
        EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_FALSE(store->HasKey(keys::MapHighScore(false, 1)));
    EXPECT_EQ(store->GetInt(keys::Chest(1)), 0);
    EXPECT_EQ(tables.History().size(), historyBefore);
}

}  // namespace
}  // namespace dw
