// A new player's first sessions, played through the menu's controls from an empty store.

#include <gtest/gtest.h>

#include <map>

#include "MenuFixture.h"
#include "content/menu/MainMenuScene.h"
#include "level/FixtureLevel.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"
#include "support/TutorialPlaceholder.h"

namespace dw {
namespace {

using test::MenuFixture;

// Flattens the whole store into key and text, so that one comparison covers each entry. The kind
// is lost on the way: an integer 0 and the text "0" both become "0", and a float comes out with
// the six decimals of std::to_string.
std::map<std::string, std::string> StoredValues(const Store& store) {
    std::map<std::string, std::string> out;
    for (const Store::Entry& e : store.All()) {
        switch (e.kind) {
            case ValueKind::Int:
                out[e.key] = std::to_string(e.intValue);
                break;
            case ValueKind::Float:
                out[e.key] = std::to_string(e.floatValue);
                break;
            case ValueKind::Text:
                out[e.key] = e.textValue;
                break;
        }
    }
    return out;
}

TEST(MenuScenario, FirstLaunchInitialisesTheStoreAndSendsThePlayerToTheTutorial) {
    MenuFixture f;
    f.LoadMenu();
    const std::map<std::string, std::string> expected{
        {"FirstLaunch", "0"},
        {"UnlockedCars", "1|0|0|0|0|0|0|0|0"},
        {"UnlockedMaps", "1|0|0|0|0|0|0|0"},
        {"packSelected", "1"},
        {"soundSettings", "1"},
        {"DifficultyMode", "easy"},
        {"CarIndex", "0"},
        {"CurrentCarIndex", "0"},
        {"CurrentSelectedMap", "0"},
        // Written by the start-up of the rate-us prompt and of the control scheme.
        {"RateUsCheck", "0"},
        {"controllsType", "2"},
    };
    // This is a copy, so erasing keys from it leaves the store as the menu wrote it. Each erase
    // must return 1, which also proves that the key was there.
    std::map<std::string, std::string> stored = StoredValues(f.store());
    // The daily challenge check of the menu start writes the rotation's keys, whose values
    // the daily tests follow.
    for (const char* key : {"DailyGameDate", "DailyIndex", "DailyList", "MiniGameCount"})
        EXPECT_EQ(stored.erase(key), 1u) << key;
    // Whole-map equality fails on an extra key as well as on a missing or different one, so a new
    // key written at start-up must be added to the list above.
    EXPECT_EQ(stored, expected);
    // The expected entries hold neither money nor oil, so these two reads show what a key that was
    // never written gives.
    EXPECT_EQ(f.store().GetInt(keys::kCurrentMoney), 0);
    EXPECT_EQ(f.store().GetInt(keys::kTotalOil), 0);
    EXPECT_EQ(f.sceneName(), "MapTutorial");

    // The player leaves the tutorial for the menu, whose second start keeps the lists.
    f.store().SetString(keys::kUnlockedCars, "1|0|1|0|0|0|0|0|0");
    // The pause button comes first because Quit sits on the panel it opens.
    ASSERT_TRUE(f.Click("Canvas HUD/PauseButton"));
    ASSERT_TRUE(f.Click("Canvas Panels/PausePanel/Window/Quit"));
    f.harness.Frames(2);
    ASSERT_EQ(f.sceneName(), "MainMenu");
    // The flag read 0 after the first start and reads 1 after the second. The list stored above
    // differs from the initial one at index 2, so a start that wrote the initial lists again would
    // show up in the next check.
    EXPECT_EQ(f.store().GetInt(keys::kFirstLaunch), 1);
    EXPECT_EQ(f.store().GetString(keys::kUnlockedCars), "1|0|1|0|0|0|0|0|0");
    EXPECT_EQ(f.store().GetString(keys::kUnlockedMaps), "1|0|0|0|0|0|0|0");
}

TEST(MenuScenario, BuyingACarChargesItsPriceUnlocksItAndAsksForARating) {
    MenuFixture f;
    // The money must be in the store before the menu loads. 6000 covers the price of 5000 and
    // leaves 1000, a remainder that cannot be confused with the price or the starting sum.
    f.store().SetInt(keys::kCurrentMoney, 6000);
    f.LoadReturningMenu();
    ASSERT_TRUE(f.Click("Canvas/Home/CarStage/Garage"));
    ASSERT_TRUE(f.Click("Canvas/vehiclesPanel/Window/Cars/Car3/Buy/BuyButton"));

    // The list counts cars from zero, so Car3 is its fourth entry. Car 0 stays unlocked.
    EXPECT_EQ(f.store().GetString(keys::kUnlockedCars), "1|0|0|1|0|0|0|0|0");
    EXPECT_EQ(f.store().GetInt(keys::kCurrentMoney), 6000 - 5000);
    EXPECT_EQ(f.TextAt("Canvas/TopBar/Gears/Value"), "1000");
    EXPECT_TRUE(f.Shown("Overlay/rateUsPanel"));
    EXPECT_EQ(f.store().GetInt(keys::kFirstTimeBuyCar), 1);
    // The purchase has to be saved by the time the click is over, not left waiting for a later
    // save.
    EXPECT_FALSE(f.store().HasPendingChanges());
    // Only a locked card offers to buy: a second purchase of the same car cannot happen.
    EXPECT_FALSE(f.Shown("Canvas/vehiclesPanel/Window/Cars/Car3/Buy"));

    // The prompt lies over the menu and has to be dismissed before the card below it is clicked.
    // On an unlocked card the click selects: it stores index 3, closes the panel and swaps the car
    // on the stage.
    ASSERT_TRUE(f.Click("Overlay/rateUsPanel/Window/Later"));
    ASSERT_TRUE(f.Click("Canvas/vehiclesPanel/Window/Cars/Car3"));
    EXPECT_EQ(f.store().GetInt(keys::kCarIndex), 3);
    EXPECT_FALSE(f.Shown("Canvas/vehiclesPanel"));
    EXPECT_TRUE(f.Shown("Canvas/Home/CarStage/cars/Car3"));
    EXPECT_FALSE(f.Shown("Canvas/Home/CarStage/cars/Car0"));
}

TEST(MenuScenario, TooFewGearsPlaysTheRefusalAndChargesNothing) {
    MenuFixture f;
    // One gear short of the 5000 that the same car costs in the purchase test, so the comparison
    // is tried right at its edge.
    f.store().SetInt(keys::kCurrentMoney, 4999);
    f.LoadReturningMenu();
    ASSERT_TRUE(f.Click("Canvas/Home/CarStage/Garage"));
    ASSERT_TRUE(f.Click("Canvas/vehiclesPanel/Window/Cars/Car3/Buy/BuyButton"));

    EXPECT_EQ(f.store().GetInt(keys::kCurrentMoney), 4999);
    EXPECT_EQ(f.store().GetString(keys::kUnlockedCars), "1|0|0|0|0|0|0|0|0");
    // The refusal is seen in two ways: the state the animator has entered and the toast that is
    // visible. Two seconds later the toast must have gone without any click.
    EXPECT_EQ(f.Find("Overlay/infoPanel")->GetComponent<Animator>()->currentState(),
              "NotEnoughAnimation");
    EXPECT_TRUE(f.Shown("Overlay/infoPanel/Toast"));
    EXPECT_FALSE(f.Shown("Overlay/rateUsPanel"));
    f.harness.RunFor(2.0);
    EXPECT_FALSE(f.Shown("Overlay/infoPanel/Toast"));
}

// Map 3 goes by three numbers here: Map3 in the widget paths, index 2 in the unlocked list and the
// stored selection, and build index 3 for its scene, because the menu itself holds build index 0.
TEST(MenuScenario, HardLaunchOfMapThreeSpendsOilAndLoadsItsSceneAfterTwoSeconds) {
    MenuFixture f;
    f.store().SetInt(keys::kCurrentMoney, 3000);
    f.LoadReturningMenu();
    ASSERT_TRUE(f.Click("Canvas/Home/MapCard/ChangeMap"));
    ASSERT_TRUE(f.Click("Canvas/mapsPanel/Window/scrollWorlds/World0"));
    ASSERT_TRUE(f.Click("Canvas/mapsPanel/Window/scrollWorld1/Maps/Map3/Buy/BuyButton"));
    EXPECT_EQ(f.store().GetString(keys::kUnlockedMaps), "1|0|1|0|0|0|0|0");
    // Buying the map brings up the rating prompt too. It is switched off directly here, since this
    // test is about the launch and not about the prompt's buttons.
    f.Find("Overlay/rateUsPanel")->SetActive(false);
    ASSERT_TRUE(f.Click("Canvas/mapsPanel/Window/scrollWorld1/Maps/Map3"));
    EXPECT_EQ(f.store().GetInt(keys::kCurrentSelectedMap), 2);
    EXPECT_TRUE(f.Shown("Canvas/Home/MapCard/maps/Map3"));
    ASSERT_TRUE(f.Click("Canvas/Home/MapCard/Hard"));
    EXPECT_EQ(f.store().GetString(keys::kDifficultyMode), "hard");

    ASSERT_TRUE(f.Click("Canvas/Home/Drive"));
    // The test stores no oil, yet the launch goes ahead and takes one unit. The total runs below
    // zero, and the top bar shows the negative number as it is.
    EXPECT_EQ(f.store().GetInt(keys::kTotalOil), -1);
    EXPECT_EQ(f.TextAt("Canvas/TopBar/Oil/Value"), "-1");
    EXPECT_TRUE(f.Shown("Overlay/loadingPanel"));
    EXPECT_EQ(
        f.Find("Overlay/loadingPanel/Frame/loadingWheelImage")->GetComponent<ui::Image>()->sprite,
        "world0/thumb");
    // The two waits bracket the delay: after 1.9 s the menu at index 0 is still active, and after
    // 2.1 s in total the scene at index 3 is.
    f.harness.RunFor(1.9);
    EXPECT_EQ(f.engine().activeScene().buildIndex(), 0);
    f.harness.RunFor(0.2);
    EXPECT_EQ(f.engine().activeScene().buildIndex(), 3);
}

// The whole loop with a real level at build index 3: bought, chosen, launched, driven,
// quit, and the menu shows what the run recorded.
TEST(MenuScenario, QuittingALevelReturnsToAMenuShowingTheRun) {
    // A scene's build index is its place in the order of these calls. The empty Map1 and Map2 hold
    // places 1 and 2, so that the fixture level lands on 3, the index that launching map 3 loads.
    SceneTable table;
    table.Add("MainMenu", [](Scene& s) { BuildMainMenu(s, MenuFixture::Assets()); });
    table.Add("Map1", [](Scene&) {});
    table.Add("Map2", [](Scene&) {});
    table.Add("Map3", [](Scene& s) { test::BuildFixtureLevel(s, {}); });
    table.Add("MapTutorial", BuildTutorialPlaceholder);
    MenuFixture f(std::move(table));
    f.store().SetInt(keys::kCurrentMoney, 3000);
    f.LoadReturningMenu();

    ASSERT_TRUE(f.Click("Canvas/Home/MapCard/ChangeMap"));
    ASSERT_TRUE(f.Click("Canvas/mapsPanel/Window/scrollWorlds/World0"));
    ASSERT_TRUE(f.Click("Canvas/mapsPanel/Window/scrollWorld1/Maps/Map3/Buy/BuyButton"));
    ASSERT_TRUE(f.Click("Overlay/rateUsPanel/Window/Later"));
    ASSERT_TRUE(f.Click("Canvas/mapsPanel/Window/scrollWorld1/Maps/Map3"));
    ASSERT_TRUE(f.Click("Canvas/Home/MapCard/Hard"));
    ASSERT_TRUE(f.Click("Canvas/Home/Drive"));
    // Just past the two-second loading delay.
    f.harness.RunFor(2.1);
    ASSERT_EQ(f.engine().activeScene().buildIndex(), 3);

    // Drive to the finish, then quit from the level.
    auto* level = f.engine().FindWithTag("GameController")->GetComponent<LevelController>();
    f.engine().input().KeyDown(Key::Up);
    // The limit is 1800 frames, 30 seconds at 60 frames a second. If the car never reaches the
    // finish the loop still ends, and the assertion after it fails instead of the test hanging.
    for (int i = 0; i < 60 * 30 && !level->mapFinishPanel->activeSelf(); ++i) f.harness.Frames(1);
    f.engine().input().KeyUp(Key::Up);
    ASSERT_TRUE(level->mapFinishPanel->activeSelf());
    // Quit is called on the controller itself, not through a button. The pointer comes from the
    // level's scene, so it is not used again once the menu has loaded.
    level->Quit();
    f.harness.Frames(3);
    ASSERT_EQ(f.sceneName(), "MainMenu");

    const Store& st = f.store();
    EXPECT_GT(st.GetFloat(keys::kTotalDistanceDriven), 1.f);
    // What the run earns depends on the drive, so the label is compared with the stored sum and
    // not with a fixed number. Oil must still be -1: the launch was the only charge.
    EXPECT_EQ(f.TextAt("Canvas/TopBar/Gears/Value"),
              std::to_string(st.GetInt(keys::kCurrentMoney)));
    EXPECT_EQ(f.TextAt("Canvas/TopBar/Oil/Value"), "-1");
    ASSERT_TRUE(f.Click("Canvas/TopBar/Stats"));
    char distance[32];
    // The text is built with two decimals, as the panel shows it; the high score below is rounded
    // to a whole number.
    std::snprintf(distance, sizeof distance, "%.2f", st.GetFloat(keys::kTotalDistanceDriven));
    EXPECT_EQ(f.TextAt("Canvas/statsPanel/Window/Lifetime/totalDistanceRow/totalDistance"),
              distance);
    // The key is asked for with true for the hard mode chosen above, and with the map counted from
    // one.
    const float best = st.GetFloat(keys::MapHighScore(true, 3));
    EXPECT_NE(best, 0.f);
    char shown[48];
    std::snprintf(shown, sizeof shown, "High score: %.0f", best);
    EXPECT_EQ(f.TextAt("Canvas/statsPanel/Window/HighScores/map3HighScoreRow/map3HighScore"),
              shown);
    EXPECT_TRUE(SoundController::Instance()->menuSound->isPlaying());
    // The toolbox won on the hard map waits in its slot.
    EXPECT_GE(st.GetInt(keys::Chest(1)), 1);
    EXPECT_EQ(f.TextAt("Canvas/Home/ToolboxSlots/Slot1/Status"), "Start Opening!");
}

}  // namespace
}  // namespace dw
