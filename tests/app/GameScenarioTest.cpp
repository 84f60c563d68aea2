// A new player's first session on the build's real scenes, assembled as the application
// assembles them headless and played only through the interface, the keyboard and the
// driving bot: first launch, tutorial, a car bought and chosen, a map bought, a hard run
// with a crash after a checkpoint continued with gears, the finish, the quit back to a
// menu that shows the run and the won toolbox, and the game closed and opened again.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Presentation.h"
#include "audio/SoundController.h"
#include "content/BuildSettings.h"
#include "content/GameScenes.h"
#include "content/autodrive/DrivingBot.h"
#include "level/CheckpointController.h"
#include "level/CoinController.h"
#include "level/LevelController.h"
#include "level/RunScore.h"
#include "level/ScoreController.h"
#include "menu/MenuFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/ads/ScriptedAdSdk.h"
#include "platform/sdk/notifications/FakeNotificationScheduler.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "support/TempDir.h"

namespace dw {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The application's headless assembly: the build's scene table, the null presentation
// (render pipeline, interface, mixer), the scripted advertising SDK and a fixed clock
// that moves with the frames, as the game loop moves it.
class Game {
  public:
    Game(const std::filesystem::path& dataDir, DateTime now) : store(Store::Open(dataDir)) {
        clock.Set(now);
        seeds.Fix(4242);
        sdks.ads = &ads;
        engine = std::make_unique<Engine>(MakeGameScenes(test::MenuFixture::Assets()),
                                          EngineServices{.store = store.get(),
                                                         .clock = &clock,
                                                         .seeds = &seeds,
                                                         .notifications = &notifications,
                                                         .sdks = &sdks});
        presentation = Presentation::Create(*engine, test::MenuFixture::Assets(), true);
        engine->SetUrlOpener(&presentation->urls());
    }
    ~Game() { Close(); }

    /// The orderly end of the application: every quit hook, then the store saved.
    void Close() {
        if (!engine) return;
        engine->Shutdown();
        store->Save();
        engine->SetUrlOpener(nullptr);
        presentation.reset();
        engine.reset();  // frees the advertisements before their SDK
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Frame(kFrame);
            clock.Advance(TimeSpan::FromSeconds(engine->time().unscaledDeltaTime));
        }
    }
    void RunFor(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    /// Runs frames until `done` holds, at most `seconds` of frames; false on time-out.
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    /// `bot` plays until `done` holds (frames of `seconds` at most).
    template <class F>
    bool DriveUntil(DrivingBot& bot, F done, double seconds) {
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) {
            if (done()) return true;
            bot.BeforeFrame(kFrame);
            Frames(1);
        }
        return done();
    }
    /// Holds gas and tilt back while `car` is nearer upright than on its back, lets go
    /// once it is past the vertical; true when the car is out on its roof in time.
    bool FlipOntoRoof(SceneObject& car, double seconds) {
        Input& input = engine->input();
        bool holding = false;
        const bool crashed = RunUntil(
            [&] {
                if (!car.activeSelf()) return true;
                const float tilt = std::remainder(car.rotation(), 360.f);
                const bool hold = std::abs(tilt) < 100.f;
                if (hold != holding) {
                    for (Key k : {Key::Up, Key::Left}) hold ? input.KeyDown(k) : input.KeyUp(k);
                    holding = hold;
                }
                return false;
            },
            seconds);
        ReleaseDrivingKeys();
        return crashed;
    }
    /// Lifts every key a bot may have left held.
    void ReleaseDrivingKeys() {
        for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Space, Key::Q})
            engine->input().KeyUp(k);
    }

    ::testing::AssertionResult Click(const std::string& path) {
        if (!presentation->ui().ClickAt(path))
            return ::testing::AssertionFailure() << "no active widget at " << path;
        Frames(1);
        return ::testing::AssertionSuccess();
    }
    bool Shown(const std::string& path) const { return engine->FindPath(path) != nullptr; }
    std::string TextAt(const std::string& path) const {
        SceneObject* o = engine->FindPath(path);
        auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    std::string scene() const { return engine->activeScene().name(); }
    int gears() const { return store->GetInt(keys::kCurrentMoney); }

    std::unique_ptr<Store> store;
    Clock clock;
    SeedSource seeds{clock};
    ScriptedAdSdk ads;
    FakeNotificationScheduler notifications;
    Sdks sdks;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Presentation> presentation;
};

// The tutorial scene is left through its own controls: the stand-in's way back, or the
// real tutorial driven to its finish and its licence form handed in with a name.
void FinishTutorial(Game& g) {
    if (g.Shown("Canvas/BackToMenu")) {
        ASSERT_TRUE(g.Click("Canvas/BackToMenu"));
    } else {
        DrivingBot bot(*g.engine, g.presentation->ui());
        auto form = [&] { return g.engine->Find("driverLicence"); };
        ASSERT_TRUE(g.DriveUntil(
            bot, [&] { return form() != nullptr; }, 180.0))
            << "the bot reaches the tutorial's finish";
        g.ReleaseDrivingKeys();
        const std::string window = form()->Path() + "/Window/";
        ASSERT_TRUE(g.Click(window + "Card/NameField"));
        g.engine->input().PushText("Sandy");
        g.Frames(1);
        ASSERT_TRUE(g.Click(window + "Submit"));
        EXPECT_EQ(g.store->GetString(keys::kPlayerName), "Sandy");
        EXPECT_EQ(g.store->GetString(keys::kLicenceDate), "5/4/2027");
    }
    g.Frames(2);
}

TEST(GameScenario, FirstLaunchTutorialBuyLaunchCrashContinueFinishQuit) {
    const std::string panels = "Canvas Panels/";
    const std::string offer = panels + "WatchAdPanel/Window/";
    test::TempDir dir;
    Game g(dir.path(), DateTime::FromParts(2027, 5, 4, 18, 30, 0));

    // First launch on an empty store: the lists are written and the tutorial is asked for.
    g.engine->LoadSceneNow(scenes::kMainMenu);
    g.Frames(1);
    EXPECT_EQ(g.store->GetInt(keys::kFirstLaunch, -1), 0);
    EXPECT_EQ(g.store->GetString(keys::kUnlockedCars), "1|0|0|0|0|0|0|0|0");
    EXPECT_EQ(g.store->GetString(keys::kUnlockedMaps), "1|0|0|0|0|0|0|0");
    EXPECT_EQ(g.store->GetString(keys::kDifficultyMode), "easy");
    ASSERT_EQ(g.scene(), scenes::kTutorial);

    // Gears arrive while the player is in the tutorial (whose coins pay too); the menu
    // shows the balance at its start.
    g.store->SetInt(keys::kCurrentMoney, 6500);
    FinishTutorial(g);
    ASSERT_EQ(g.scene(), "MainMenu");
    EXPECT_EQ(g.store->GetInt(keys::kFirstLaunch), 1);
    const int gears = g.gears();
    EXPECT_GE(gears, 6500);
    EXPECT_EQ(g.TextAt("Canvas/TopBar/Gears/Value"), std::to_string(gears));
    EXPECT_EQ(g.TextAt("Canvas/TopBar/Oil/Value"), "0");
    EXPECT_FALSE(g.Shown("Canvas/Home/ToolboxSlots/Slot1/Status")) << "no toolbox yet";
    if (g.store->HasKey(keys::kPlayerName)) {
        // The licence handed in at the tutorial's finish, on the menu's card.
        ASSERT_TRUE(g.Click("Canvas/TopBar/Settings"));
        ASSERT_TRUE(g.Click("Canvas/settingsPanel/Window/Licence"));
        EXPECT_EQ(g.TextAt("Canvas/LicencePanel/Window/Card/NameLine"), "Name: Sandy");
        EXPECT_EQ(g.TextAt("Canvas/LicencePanel/Window/Card/DateLine"), "Date: 5/4/2027");
        ASSERT_TRUE(g.Click("Canvas/LicencePanel/Window/Back"));
        ASSERT_TRUE(g.Click("Canvas/settingsPanel/Window/Back"))
            << "the card goes back to settings";
    }

    // The garage: car 3 bought for 5000 gears and chosen.
    ASSERT_TRUE(g.Click("Canvas/Home/CarStage/Garage"));
    ASSERT_TRUE(g.Click("Canvas/vehiclesPanel/Window/Cars/Car3/Buy/BuyButton"));
    EXPECT_EQ(g.gears(), gears - 5000);
    EXPECT_EQ(g.TextAt("Canvas/TopBar/Gears/Value"), std::to_string(gears - 5000));
    EXPECT_EQ(g.store->GetString(keys::kUnlockedCars), "1|0|0|1|0|0|0|0|0");
    EXPECT_FALSE(g.Shown("Canvas/vehiclesPanel/Window/Cars/Car3/Buy"));
    ASSERT_TRUE(g.Shown("Overlay/rateUsPanel")) << "the first purchase asks for a rating";
    ASSERT_TRUE(g.Click("Overlay/rateUsPanel/Window/Later"));
    EXPECT_EQ(g.store->GetInt(keys::kLastCheck, -2), 0);
    ASSERT_TRUE(g.Click("Canvas/vehiclesPanel/Window/Cars/Car3"));
    EXPECT_EQ(g.store->GetInt(keys::kCarIndex), 3);
    EXPECT_TRUE(g.Shown("Canvas/Home/CarStage/cars/Car3"));
    EXPECT_FALSE(g.Shown("Canvas/Home/CarStage/cars/Car0"));

    // The map chooser: map 2 bought for 1000 gears and chosen, hard mode.
    ASSERT_TRUE(g.Click("Canvas/Home/MapCard/ChangeMap"));
    ASSERT_TRUE(g.Click("Canvas/mapsPanel/Window/scrollWorlds/World0"));
    ASSERT_TRUE(g.Click("Canvas/mapsPanel/Window/scrollWorld1/Maps/Map2/Buy/BuyButton"));
    EXPECT_EQ(g.gears(), gears - 5000 - 1000);
    EXPECT_EQ(g.store->GetString(keys::kUnlockedMaps), "1|1|0|0|0|0|0|0");
    EXPECT_FALSE(g.Shown("Overlay/rateUsPanel")) << "put off minutes ago: no reminder due";
    ASSERT_TRUE(g.Click("Canvas/mapsPanel/Window/scrollWorld1/Maps/Map2"));
    EXPECT_EQ(g.store->GetInt(keys::kCurrentSelectedMap), 1);
    EXPECT_TRUE(g.Shown("Canvas/Home/MapCard/maps/Map2"));
    ASSERT_TRUE(g.Click("Canvas/Home/MapCard/Hard"));
    EXPECT_EQ(g.store->GetString(keys::kDifficultyMode), "hard");

    // Drive: one oil spent, the loading panel, and map 2's hard scene two seconds later.
    ASSERT_TRUE(g.Click("Canvas/Home/Drive"));
    EXPECT_EQ(g.store->GetInt(keys::kTotalOil), -1);
    EXPECT_EQ(g.TextAt("Canvas/TopBar/Oil/Value"), "-1");
    EXPECT_TRUE(g.Shown("Overlay/loadingPanel"));
    g.RunFor(1.9);
    EXPECT_EQ(g.scene(), "MainMenu");
    g.RunFor(0.2);
    ASSERT_EQ(g.engine->activeScene().buildIndex(), scenes::kFirstHardMap + 1);
    g.Frames(1);
    LevelController* level = LevelController::_instance.get();
    ASSERT_NE(level, nullptr);
    SceneObject& gc = level->gameObject();
    ScoreController& score = *gc.GetComponent<ScoreController>();
    CheckpointController& checkpoints = *gc.GetComponent<CheckpointController>();
    EXPECT_EQ(g.engine->FindWithTag("Player")->name, "Car3");
    const Vec2 start = g.engine->FindWithTag("StartPosition")->position().xy();

    // The advertising network has an interstitial ready, and no rewarded advertisement.
    g.ads.SetLoaded(build::kInterstitialUnitId, true);

    // The bot drives through the first checkpoint.
    DrivingBot bot(*g.engine, g.presentation->ui());
    ASSERT_TRUE(g.DriveUntil(
        bot, [&] { return checkpoints.lastChecktpoint != start; }, 60.0));
    const Vec2 checkpoint = checkpoints.lastChecktpoint;
    const int gearsBeforeFlip = g.gears();
    const CoinController& coinCount = *gc.GetComponent<CoinController>();
    const int coinsBeforeFlip = coinCount.currentCoins;

    // Then the player flips the car: tilt back with the gas down while it stands on its
    // wheels, hands off once it is past the vertical, until it lands on its roof.
    g.ReleaseDrivingKeys();
    SceneObject* car = g.engine->FindWithTag("Player");
    ASSERT_TRUE(g.FlipOntoRoof(*car, 20.0)) << "flipped on its roof";
    g.Frames(1);
    EXPECT_EQ(g.store->GetInt(keys::kFlipsOnRoof), 1);
    // Coins the car picks up on its way over are paid as they are collected.
    const int gearsBeforeCrash = gearsBeforeFlip + coinCount.currentCoins - coinsBeforeFlip;
    EXPECT_EQ(g.gears(), gearsBeforeCrash + 1) << "a crash pays one gear";
    ASSERT_TRUE(g.Shown(panels + "WatchAdPanel")) << "a checkpoint was passed: a continue";
    EXPECT_FALSE(g.Shown(panels + "GameOverPanel"));
    EXPECT_TRUE(g.Shown(offer + "PayGears")) << "no advertisement loaded: pay with gears";
    EXPECT_FALSE(g.Shown(offer + "WatchAd"));
    EXPECT_EQ(g.TextAt(offer + "PayGears/Text"), "100");
    EXPECT_EQ(g.engine->timeScale(), 0.f);

    // Paying puts the car back at the checkpoint, running again.
    const float timeAtCrash = score.time;
    ASSERT_TRUE(g.Click(offer + "PayGears"));
    EXPECT_EQ(g.gears(), gearsBeforeCrash + 1 - 100);
    EXPECT_FALSE(g.Shown(panels + "WatchAdPanel"));
    EXPECT_TRUE(car->activeSelf());
    EXPECT_LT(std::abs(car->position().x - checkpoint.x), 0.5f);
    EXPECT_EQ(g.engine->timeScale(), 1.f);
    EXPECT_EQ(g.TextAt("Canvas HUD/MoneyPill/Value"), std::to_string(g.gears()));
    SceneObject* price = level->watchAdPanel->Find("Window/PayGears/Text");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetComponent<ui::Text>()->text(), "500") << "the next continue costs more";

    // A bot of its own (no keys held from before the flip) drives on to the finish. Map 2
    // hard with car 3 is one the bot drives without a crash (`dunewhirl autodrive`), so the
    // run holds exactly the one crash above.
    DrivingBot finisher(*g.engine, g.presentation->ui());
    ASSERT_TRUE(g.DriveUntil(
        finisher, [&] { return finisher.finished(); }, 150.0));
    EXPECT_EQ(finisher.crashes(), 0) << "the bot drove clean to the finish";
    EXPECT_TRUE(g.Shown(panels + "MapFinishPanel"));
    EXPECT_EQ(g.engine->timeScale(), 0.f);
    EXPECT_GT(score.time, timeAtCrash) << "the run's clock carried on after the continue";
    const int chest = g.store->GetInt(keys::Chest(1));
    EXPECT_GE(chest, 1);
    EXPECT_LE(chest, 3);
    EXPECT_FALSE(g.store->HasKey(keys::Chest(2)));
    {
        const std::string results = panels + "MapFinishPanel/Window/Results/";
        char line[64];
        std::snprintf(line, sizeof line, "Distance: %.0f meters", score.distance);
        EXPECT_EQ(g.TextAt(results + "Distance"), line);
        std::snprintf(line, sizeof line, "Score: %.0f", score.finalScore);
        EXPECT_EQ(g.TextAt(results + "Score"), line);
        EXPECT_EQ(g.TextAt(results + "Gears"),
                  "Gears: " + std::to_string(gc.GetComponent<CoinController>()->coins));
        EXPECT_GT(gc.GetComponent<CoinController>()->coins, 0);
    }
    EXPECT_EQ(g.ads.record(build::kInterstitialUnitId).shows, 1)
        << "the finish shows the interstitial";
    g.Frames(10);
    EXPECT_EQ(g.engine->timeScale(), 0.f) << "frozen behind the panel";

    // Quit records the run and leaves for the menu.
    EXPECT_FALSE(g.Shown(panels + "rateUsPanel")) << "put off minutes ago: no reminder due";
    const float finalScore = score.finalScore, distance = score.distance, time = score.time;
    const int coins = gc.GetComponent<CoinController>()->coins;
    const int gearsAtFinish = g.gears();
    ASSERT_TRUE(g.Click(panels + "MapFinishPanel/Window/Quit"));
    g.Frames(3);
    ASSERT_EQ(g.scene(), "MainMenu");
    EXPECT_EQ(g.engine->timeScale(), 1.f);
    ASSERT_NE(SoundController::Instance(), nullptr);
    EXPECT_TRUE(SoundController::Instance()->menuSound->isPlaying());
    EXPECT_FALSE(SoundController::Instance()->worldOneMusic->isPlaying());

    const int expectedGears = gearsAtFinish + coins + runscore::ScoreBonusGears(finalScore);
    EXPECT_EQ(g.gears(), expectedGears);
    EXPECT_FLOAT_EQ(g.store->GetFloat("mapHard2HighScore"), finalScore);
    EXPECT_FLOAT_EQ(g.store->GetFloat(keys::kTotalDistanceDriven), distance);
    EXPECT_EQ(g.TextAt("Canvas/TopBar/Gears/Value"), std::to_string(expectedGears));
    EXPECT_EQ(g.TextAt("Canvas/TopBar/Oil/Value"), "-1");
    EXPECT_EQ(g.TextAt("Canvas/Home/ToolboxSlots/Slot1/Status"), "Start Opening!");
    EXPECT_FALSE(g.Shown("Canvas/Home/ToolboxSlots/Slot2/Status"));

    ASSERT_TRUE(g.Click("Canvas/TopBar/Stats"));
    const std::string stats = "Canvas/statsPanel/Window/";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", distance);
    EXPECT_EQ(g.TextAt(stats + "Lifetime/totalDistanceRow/totalDistance"), text);
    std::snprintf(text, sizeof text, "%.2f", finalScore);
    EXPECT_EQ(g.TextAt(stats + "Lifetime/totalScoreRow/totalScore"), text);
    EXPECT_EQ(g.TextAt(stats + "Lifetime/totalMoneyRow/totalMoney"), std::to_string(coins));
    const int seconds = static_cast<int>(time);
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    EXPECT_EQ(g.TextAt(stats + "Lifetime/totalTimeRow/totalTime"), text);
    EXPECT_EQ(g.TextAt(stats + "Lifetime/totalFlipsOnRoofRow/totalFlipsOnRoof"), "1");
    std::snprintf(text, sizeof text, "High score: %.0f", finalScore);
    EXPECT_EQ(g.TextAt(stats + "HighScores/map2HighScoreRow/map2HighScore"), text);
    EXPECT_EQ(g.TextAt(stats + "HighScores/map1HighScoreRow/map1HighScore"), "High score: 0");

    // The menu's quit control closes the game; opened again, the menu shows what was kept.
    ASSERT_TRUE(g.Click("Canvas/statsPanel/Window/Back"));
    ASSERT_TRUE(g.Click("Canvas/TopBar/Quit"));
    EXPECT_TRUE(g.engine->quitRequested());
    const DateTime later = g.clock.Now();
    g.Close();

    Game again(dir.path(), later);
    again.engine->LoadSceneNow(scenes::kMainMenu);
    again.Frames(1);
    ASSERT_EQ(again.scene(), "MainMenu") << "no tutorial for a returning player";
    EXPECT_EQ(again.TextAt("Canvas/TopBar/Gears/Value"), std::to_string(expectedGears));
    EXPECT_EQ(again.TextAt("Canvas/TopBar/Oil/Value"), "-1");
    EXPECT_EQ(again.TextAt("Canvas/Home/ToolboxSlots/Slot1/Status"), "Start Opening!");
    EXPECT_TRUE(again.Shown("Canvas/Home/CarStage/cars/Car3"));
    EXPECT_TRUE(again.Shown("Canvas/Home/MapCard/maps/Map2"));
    EXPECT_EQ(again.store->GetInt(keys::Chest(1)), chest);
    EXPECT_FLOAT_EQ(again.store->GetFloat("mapHard2HighScore"), finalScore);
}

}  // namespace
}  // namespace dw
