// The menu controller's rules, on the real menu scene.

#include <gtest/gtest.h>

#include <climits>

#include "MenuFixture.h"
#include "audio/SoundController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/RateUsController.h"
#include "state/DateText.h"
#include "state/Keys.h"

namespace dw {
namespace {

using test::MenuFixture;

// Base of the menu tests. Each test gets its own engine and store, while the generated pictures
// are shared by the whole program. The menu is loaded twice because the first launch leads to the
// tutorial, so a body starts on the real menu with its start-up steps done.
struct MenuTest : ::testing::Test {
    MenuTest() { f.LoadReturningMenu(); }
    Store& store() { return f.store(); }
    MenuManager& menu() { return f.menu(); }
    MenuFixture f;
};

// One stored figure and the text it must give. The pointer to member lets a single test body read
// whichever text of the menu the case names.
struct StatCase {
    const char* key;
    float value;
    Ref<ui::Text> MenuManager::*widget;
    const char* shown;
};

// MenuTest is already a gtest fixture, so only the parameter interface is added to it.
class StatFormTest : public MenuTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(StatFormTest, ShowsTheStoredFigureInItsForm) {
    const StatCase& c = GetParam();
    // The flips are the one figure stored as an integer, so the float of the case is cast back.
    // Building a string makes the comparison look at the characters and not at the pointers.
    if (std::string(c.key) == keys::kFlipsOnRoof)
        store().SetInt(c.key, static_cast<int>(c.value));
    else
        store().SetFloat(c.key, c.value);
    // The menu filled its texts before this figure was stored, so they have to be loaded again.
    menu().LoadStats();
    EXPECT_EQ((menu().*c.widget)->text(), c.shown);
}

// Times wrap at a day: 90000 s is 25 hours and shows as 01:00:00, while 3725 s is 3600 + 120 + 5.
// Distance and score keep two decimals, money none, and the trips six, so 0.0001234 ends as
// 0.000123.
INSTANTIATE_TEST_SUITE_P(
    Statistics, StatFormTest,
    ::testing::Values(
        StatCase{keys::kTotalTime, 90000.f, &MenuManager::totalTime, "01:00:00"},
        StatCase{keys::kTotalTime, 3725.f, &MenuManager::totalTime, "01:02:05"},
        StatCase{keys::kTotalDistanceDriven, 1234.567f, &MenuManager::totalDistance, "1234.57"},
        StatCase{keys::kTotalScoreAccumulated, 99.5f, &MenuManager::totalScore, "99.50"},
        StatCase{keys::kTotalMoneyCollected, 12.4f, &MenuManager::totalMoney, "12"},
        StatCase{keys::kFlipsOnRoof, 7.f, &MenuManager::totalFlipsOnRoof, "7"},
        StatCase{keys::kTripsAroundTheWorld, 0.0001234f, &MenuManager::tripArroundTheWorld,
                 "0.000123"}));

TEST_F(MenuTest, HighScoresFollowTheDifficulty) {
    // Map 8 gets a different score for each difficulty, so a mix-up of the two keys would show.
    // 420.6 is rounded to 421, and map 1, with nothing stored, reads 0.
    store().SetFloat(keys::MapHighScore(true, 8), 420.6f);
    store().SetFloat(keys::MapHighScore(false, 8), 99.f);
    menu().hardModeOn();
    EXPECT_EQ(menu().map8HighScore->text(), "High score: 421");
    EXPECT_EQ(menu().map1HighScore->text(), "High score: 0");
    // The click alone must refresh the scores and both button pictures, without a reload of the
    // scene.
    ASSERT_TRUE(f.Click("Canvas/Home/MapCard/Easy"));
    EXPECT_EQ(menu().map8HighScore->text(), "High score: 99");
    EXPECT_EQ(menu().easyModeButton->gameObject().GetComponent<ui::Image>()->sprite,
              menu().easyOnSprite);
    EXPECT_EQ(menu().hardModeButton->gameObject().GetComponent<ui::Image>()->sprite,
              menu().hardOffSprite);
}

TEST_F(MenuTest, OpenShowsOnePanelAndHidesTheOthers) {
    SceneObject* panels[] = {
        menu().upgradesPanel.get(), menu().shopPanel.get(), menu().oilShopPanel.get(),
        menu().vehiclesPanel.get(), menu().mapsPanel.get(), menu().statsPanel.get(),
        menu().settingsPanel.get(), menu().day7Panel.get(), menu().daylySpin.get()};
    // All panels start open, so each one found closed afterwards was closed by Open.
    for (SceneObject* p : panels) p->SetActive(true);
    menu().Open(menu().statsPanel.get());
    // Opening the same panel a second time must leave it open: Open is not a toggle.
    menu().Open(menu().statsPanel.get());
    for (SceneObject* p : panels)
        EXPECT_EQ(p->activeSelf(), p == menu().statsPanel.get()) << p->name;
}

TEST_F(MenuTest, SoundSwitchStoresAndSetsTheListenerVolume) {
    ASSERT_TRUE(f.Click("Canvas/TopBar/Settings"));
    ASSERT_TRUE(f.Click("Canvas/settingsPanel/Window/Sound"));
    EXPECT_EQ(store().GetInt(keys::kSoundSettings), 0);
    EXPECT_EQ(AudioListener::volume(), 0.f);
    // The sound switch saves at once, unlike the control scheme, which stays pending until a later
    // save.
    EXPECT_FALSE(store().HasPendingChanges());
    EXPECT_EQ(f.Find("Canvas/settingsPanel/Window/Sound")->GetComponent<ui::Image>()->sprite,
              "button/sound_off");

    // A muted player stays muted after a restart.
    AudioListener::SetVolume(1.f);
    // The volume was just raised by hand, so the 0 after this load can only come from the stored
    // setting.
    f.LoadMenu();
    EXPECT_EQ(AudioListener::volume(), 0.f);
    f.menu().MusicOnOff();
    EXPECT_EQ(store().GetInt(keys::kSoundSettings), 1);
    EXPECT_EQ(AudioListener::volume(), 1.f);
}

// An exchange of oil for gears: the oil held, the index of the offer, and both balances
// afterwards. The gears start at 0 and are stored under the money key.
struct OilCase {
    int oil;
    int offer;
    int oilAfter;
    int gearsAfter;
};

class OilExchangeTest : public MenuTest, public ::testing::WithParamInterface<OilCase> {};

TEST_P(OilExchangeTest, TradesOnlyWhatThePlayerHas) {
    const OilCase& c = GetParam();
    store().SetInt(keys::kTotalOil, c.oil);
    menu().OnClickOil(c.offer);
    EXPECT_EQ(store().GetInt(keys::kTotalOil), c.oilAfter);
    EXPECT_EQ(store().GetInt(keys::kCurrentMoney), c.gearsAfter);
    EXPECT_EQ(menu().money->text(), std::to_string(c.gearsAfter));
}

// Offer 0 takes 100 oil for 5000 gears, so 99 oil trades nothing. Offer 1 takes 200, leaving 50 of
// 250. Offer 6 spends exactly the 5000 held. Indexes 7 and -1 name no offer and change nothing,
// however much oil there is.
INSTANTIATE_TEST_SUITE_P(Offers, OilExchangeTest,
                         ::testing::Values(OilCase{100, 0, 0, 5000}, OilCase{99, 0, 99, 0},
                                           OilCase{250, 1, 50, 12000}, OilCase{5000, 6, 0, 1000000},
                                           OilCase{9000, 7, 9000, 0}, OilCase{9000, -1, 9000, 0}));

TEST_F(MenuTest, LaunchOilGoesBelowZeroAndWaitsForTheNextSave) {
    store().SetInt(keys::kTotalOil, 0);
    // Saving first clears the pending mark, so the one checked below comes from Remove1Oil.
    store().Save();
    menu().Remove1Oil();
    EXPECT_EQ(store().GetInt(keys::kTotalOil), -1);
    EXPECT_EQ(menu().oil->text(), "-1");
    EXPECT_TRUE(store().HasPendingChanges());
    // Pausing the application saves everything.
    f.engine().SetPaused(true);
    EXPECT_FALSE(store().HasPendingChanges());
}

TEST_F(MenuTest, ControlSchemeChoice) {
    // The chosen scheme is drawn at full opacity and the other at half, so alpha tells which one
    // looks selected.
    auto alpha = [&](const Ref<SceneObject>& option) {
        return option->GetComponent<ui::Image>()->color.a;
    };
    // The start-up wrote the default scheme.
    EXPECT_EQ(store().GetInt(keys::kControllsType), 2);
    EXPECT_TRUE(menu().checkButtons->activeSelf());
    EXPECT_FALSE(menu().checkJoystick->activeSelf());
    EXPECT_EQ(alpha(menu().buttonsJoy), 1.f);
    EXPECT_EQ(alpha(menu().joystick), 0.5f);

    ASSERT_TRUE(f.Click("Canvas/TopBar/Settings"));
    ASSERT_TRUE(f.Click("Canvas/settingsPanel/Window/Schemes/Joysticks"));
    EXPECT_EQ(store().GetInt(keys::kControllsType), 1);
    EXPECT_TRUE(store().HasPendingChanges());
    EXPECT_TRUE(menu().checkJoystick->activeSelf());
    EXPECT_FALSE(menu().checkButtons->activeSelf());
    EXPECT_EQ(alpha(menu().joystick), 1.f);
    EXPECT_EQ(alpha(menu().buttonsJoy), 0.5f);

    // An unknown scheme changes nothing stored but shows the buttons scheme.
    menu().chooseControlls(5);
    // Store and display part here: the joystick scheme, 1, stays stored while the buttons are
    // shown as chosen.
    EXPECT_EQ(store().GetInt(keys::kControllsType), 1);
    EXPECT_TRUE(menu().checkButtons->activeSelf());
    EXPECT_EQ(alpha(menu().buttonsJoy), 1.f);
}

TEST_F(MenuTest, EasyLaunchLoadsTheEasySceneByName) {
    ASSERT_TRUE(f.Click("Canvas/Home/Drive"));
    // The launch waits behind the loading screen: after two seconds the menu is still the active
    // scene, and the map is there two frames later.
    f.harness.RunFor(2.0);
    EXPECT_EQ(f.sceneName(), "MainMenu");
    f.harness.Frames(2);
    EXPECT_EQ(f.sceneName(), "Map1easy");
}

TEST_F(MenuTest, AnUnknownDifficultyLaunchesNothing) {
    store().SetString(keys::kDifficultyMode, "medium");
    ASSERT_TRUE(f.Click("Canvas/Home/Drive"));
    // Three seconds is well past the moment a known difficulty would have changed the scene. The
    // loading panel still opens and stays up.
    f.harness.RunFor(3.0);
    EXPECT_EQ(f.sceneName(), "MainMenu");
    EXPECT_TRUE(f.Shown("Overlay/loadingPanel"));
}

TEST_F(MenuTest, LaunchFadesTheMenuMusicOut) {
    AudioSource* music = SoundController::Instance()->menuSound.get();
    ASSERT_TRUE(music->isPlaying());
    EXPECT_EQ(music->volume(), 1.f);
    ASSERT_TRUE(f.Click("Canvas/Home/Drive"));
    // The click's own frame already takes the first fade step, from 1 to 0.9. The tolerance allows
    // for float rounding.
    EXPECT_NEAR(music->volume(), 0.9f, 1e-5);
    f.harness.RunFor(1.05);
    // At the end the volume is exactly 0 and the source is stopped, not left playing silently.
    EXPECT_EQ(music->volume(), 0.f);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(MenuTest, StoredUnlocksAreRestoredWithoutCharging) {
    store().SetString(keys::kUnlockedCars, "1|1|0|1|0|0|0|0|1");
    store().SetString(keys::kUnlockedMaps, "1|0|0|0|0|0|0|1");
    // With no money, a restore that went through the buying path would fail or change the balance.
    // The info panel still in Idle shows that no message was raised either.
    store().SetInt(keys::kCurrentMoney, 0);
    f.LoadMenu();
    EXPECT_EQ(store().GetInt(keys::kCurrentMoney), 0);
    EXPECT_EQ(f.Find("Overlay/infoPanel")->GetComponent<Animator>()->currentState(), "Idle");
    for (int k = 0; k < 9; ++k) {
        SceneObject* entry = menu().CarEntry(k);
        // These are the positions of the ones in the stored list, counted from 0.
        const bool owned = k == 0 || k == 1 || k == 3 || k == 8;
        // An owned car can be pressed and hides its first two children; a locked one is the
        // reverse.
        EXPECT_EQ(entry->GetComponent<ui::Button>()->interactable, owned) << k;
        EXPECT_EQ(entry->GetChild(0)->activeSelf(), !owned) << k;
        EXPECT_EQ(entry->GetChild(1)->activeSelf(), !owned) << k;
    }
    EXPECT_TRUE(menu().MapEntry(7)->GetComponent<ui::Button>()->interactable);
    EXPECT_FALSE(menu().MapEntry(6)->GetComponent<ui::Button>()->interactable);
    // Owning bought cars is not enough for the rating prompt; the next test stores the other
    // conditions.
    EXPECT_FALSE(f.Shown("Overlay/rateUsPanel"));
}

TEST_F(MenuTest, ADueReminderShowsAtMenuStartForAnOwnerOfABoughtCar) {
    store().SetString(keys::kUnlockedCars, "1|1|0|0|0|0|0|0|0");
    store().SetInt(keys::kFirstTimeBuyCar, 1);
    store().SetInt(keys::kLastCheck, 0);
    // The date is taken from the harness clock, so the result does not depend on the real time.
    store().SetString(keys::kLastCheckDate, FormatDateText(f.harness.clock.Now().AddHours(-7)));
    f.LoadMenu();
    EXPECT_TRUE(f.Shown("Overlay/rateUsPanel"));
}

// The lists must be in the store before the first menu load, so each case builds its own fixture
// instead of using MenuTest.
TEST(MenuUnlocks, AShortOrAbsentListIsStoredWithOneEntryPerItem) {
    struct Case {
        const char* stored;  // nullptr: absent
        const char* cars;
        const char* maps;
    };
    // Short lists are filled with zeros and long ones cut to nine cars and eight maps. In the last
    // case the eleventh entry is dropped; then car 3 and map 2 are bought, giving 1|1|0|1 and
    // 1|1|1|0 at the front.
    const Case cases[] = {
        {nullptr, "1|0|0|1|0|0|0|0|0", "1|0|1|0|0|0|0|0"},
        {"1|0", "1|0|0|1|0|0|0|0|0", "1|0|1|0|0|0|0|0"},
        {"", "1|0|0|1|0|0|0|0|0", "1|0|1|0|0|0|0|0"},
        {"1|1|0|0|0|0|0|0|0|0|1", "1|1|0|1|0|0|0|0|0", "1|1|1|0|0|0|0|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        test::MenuFixture f;
        f.store().SetInt(keys::kFirstLaunch, 1);  // a returning player's store
        if (c.stored) {
            f.store().SetString(keys::kUnlockedCars, c.stored);
            f.store().SetString(keys::kUnlockedMaps, c.stored);
        }
        // Enough for both purchases, so only the shape of the list decides the result.
        f.store().SetInt(keys::kCurrentMoney, 100000);
        f.LoadMenu();
        f.menu().UnlockCar(3);
        f.menu().UnlockMap(2);
        EXPECT_EQ(f.store().GetString(keys::kUnlockedCars), c.cars);
        EXPECT_EQ(f.store().GetString(keys::kUnlockedMaps), c.maps);
    }
}

TEST_F(MenuTest, BuyingTwiceChargesTwice) {
    store().SetInt(keys::kCurrentMoney, 4000);
    menu().UnlockCar(1);
    menu().UnlockCar(1);
    // UnlockCar does not look at ownership: two calls take 1500 each and leave 1000 of 4000.
    EXPECT_EQ(store().GetInt(keys::kCurrentMoney), 4000 - 2 * 1500);
    // Car 9 and map 8 lie one past the last index, and car 0 is owned from the start. None of the
    // three calls changes the balance or the car list.
    menu().UnlockCar(9);
    menu().UnlockMap(8);
    menu().UnlockCar(0);
    EXPECT_EQ(store().GetInt(keys::kCurrentMoney), 1000);
    EXPECT_EQ(store().GetString(keys::kUnlockedCars), "1|1|0|0|0|0|0|0|0");
}

TEST_F(MenuTest, ABalanceEqualToThePriceBuysAndLeavesNothing) {
    // Map 1 costs exactly this much, so the price check has to accept equality.
    store().SetInt(keys::kCurrentMoney, 1000);
    menu().UnlockMap(1);
    EXPECT_EQ(store().GetInt(keys::kCurrentMoney), 0);
    EXPECT_EQ(store().GetString(keys::kUnlockedMaps), "1|1|0|0|0|0|0|0");
}

TEST_F(MenuTest, MapAndWorldChoice) {
    ASSERT_TRUE(f.Click("Canvas/Home/MapCard/ChangeMap"));
    // Choosing the map already chosen leaves every panel as it is.
    menu().OnClickWorld(0);
    menu().ChooseMap(0);
    EXPECT_TRUE(menu().scrollWorld1->activeSelf());
    EXPECT_TRUE(menu().mapsPanel->activeSelf());

    menu().onClickBack3(menu().scrollWorld1.get());
    // Clears the pending mark, so the one seen after the click belongs to the world choice.
    store().Save();
    ASSERT_TRUE(f.Click("Canvas/mapsPanel/Window/scrollWorlds/World3"));
    EXPECT_EQ(store().GetInt(keys::kWorldIndex), 3);
    EXPECT_TRUE(store().HasPendingChanges());
    // Stored worlds count from 0 but the scroll panels from 1, so world 3 opens scrollWorld4.
    EXPECT_TRUE(menu().scrollWorld4->activeSelf());
    EXPECT_FALSE(menu().scrollWorlds->activeSelf());
    ASSERT_TRUE(f.Click("Canvas/mapsPanel/Window/scrollWorld4/BackToWorlds"));
    EXPECT_FALSE(menu().scrollWorld4->activeSelf());
    EXPECT_TRUE(menu().scrollWorlds->activeSelf());

    // The loading screen then shows world 3.
    ASSERT_TRUE(f.Click("Canvas/mapsPanel/Window/Back"));
    ASSERT_TRUE(f.Click("Canvas/Home/Drive"));
    EXPECT_EQ(menu().loadingWheelImage->sprite, "world3/thumb");
}

TEST_F(MenuTest, ChoosingTheShownCarShowsItAgain) {
    // If the old car were hidden after the new one is shown, choosing the same car would leave
    // nothing on display.
    SceneObject* car = menu().cars->GetChild(0);
    menu().OnClickCar(0);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(store().GetInt(keys::kCarIndex), 0);
}

TEST_F(MenuTest, PrizeButtonsGrantAtEveryClickWithoutSaving) {
    store().Save();
    ASSERT_TRUE(f.Click("Canvas/TopBar/Shop"));
    ASSERT_TRUE(f.Click("Canvas/shopPanel/Window/Handful/Take"));
    ASSERT_TRUE(f.Click("Canvas/shopPanel/Window/Handful/Take"));
    // Each click grants 500 gears and no oil, and the button stays usable for the next.
    EXPECT_EQ(store().GetInt(keys::kCurrentMoney), 1000);
    EXPECT_EQ(store().GetInt(keys::kTotalOil), 0);
    EXPECT_EQ(menu().money->text(), "1000");
    EXPECT_TRUE(store().HasPendingChanges());
    ASSERT_TRUE(f.Click("Canvas/shopPanel/Window/Barrel/Take"));
    EXPECT_EQ(store().GetInt(keys::kTotalOil), 10);
    EXPECT_EQ(menu().oil->text(), "10");
}

TEST_F(MenuTest, LaunchAtTheLowestOilStaysAtTheLowest) {
    // One less than INT_MIN would overflow a signed int, which is undefined in C++, so the count
    // must stop there.
    store().SetInt(keys::kTotalOil, INT_MIN);
    menu().Remove1Oil();
    EXPECT_EQ(store().GetInt(keys::kTotalOil), INT_MIN);
    EXPECT_EQ(menu().oil->text(), "-2147483648");
}

TEST_F(MenuTest, QuitSavesThroughTheOrderlyEnd) {
    // Leaves an unsaved change for the shutdown to write.
    menu().Remove1Oil();
    ASSERT_TRUE(f.Click("Canvas/TopBar/Quit"));
    EXPECT_TRUE(f.engine().quitRequested());
    // The button only requests the end, so the test runs the shutdown itself; that is the step
    // that saves.
    f.engine().Shutdown();
    EXPECT_FALSE(store().HasPendingChanges());
}

TEST_F(MenuTest, WebPagesAndLicenceCard) {
    store().SetString(keys::kPlayerName, "Ada");
    store().SetString(keys::kLicenceDate, "7/4/2026");
    ASSERT_TRUE(f.Click("Canvas/TopBar/Settings"));
    ASSERT_TRUE(f.Click("Canvas/settingsPanel/Window/HomePage"));
    ASSERT_TRUE(f.Click("Canvas/settingsPanel/Window/PrivacyPolicy"));
    // The harness records the addresses in the order they were opened.
    EXPECT_EQ(f.harness.urls.opened(),
              (std::vector<std::string>{menu().homePageUrl, menu().privacyPolicyUrl}));
    ASSERT_TRUE(f.Click("Canvas/settingsPanel/Window/Licence"));
    // The card takes the place of the settings, and its Back button brings them back.
    EXPECT_FALSE(menu().settingsPanel->activeSelf());
    f.harness.Frames(1);
    EXPECT_EQ(f.TextAt("Canvas/LicencePanel/Window/Card/NameLine"), "Name: Ada");
    EXPECT_EQ(f.TextAt("Canvas/LicencePanel/Window/Card/DateLine"), "Date: 7/4/2026");
    ASSERT_TRUE(f.Click("Canvas/LicencePanel/Window/Back"));
    EXPECT_TRUE(menu().settingsPanel->activeSelf());
}

TEST_F(MenuTest, TheSoundControllerOfTheFirstMenuServesTheWholeRun) {
    SoundController* first = SoundController::Instance();
    // Loading the menu again must neither replace the controller nor leave a second one beside it.
    f.LoadMenu();
    f.harness.Frames(1);
    EXPECT_EQ(SoundController::Instance(), first);
    int copies = 0;
    f.engine().ForEachObject([&](SceneObject& o) { copies += o.name == "SoundController"; });
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(first->menuSound->isPlaying());
    EXPECT_FALSE(first->worldOneMusic->isPlaying());
}

TEST_F(MenuTest, TheBackKeyClosesWhatIsOnTop) {
    // One full key press, with a frame for each half, so that the next call counts as a new press.
    auto back = [&] {
        f.engine().input().KeyDown(Key::Escape);
        f.harness.Frames(1);
        f.engine().input().KeyUp(Key::Escape);
        f.harness.Frames(1);
    };
    ASSERT_TRUE(f.Click("Canvas/Home/MapCard/ChangeMap"));
    ASSERT_TRUE(f.Click("Canvas/mapsPanel/Window/scrollWorlds/World2"));
    // The first press goes from the world's maps back to the list of worlds, and only the second
    // closes the maps panel.
    back();
    EXPECT_FALSE(menu().scrollWorld3->activeSelf());
    EXPECT_TRUE(menu().scrollWorlds->activeSelf());
    EXPECT_TRUE(menu().mapsPanel->activeSelf());
    back();
    EXPECT_FALSE(menu().mapsPanel->activeSelf());

    // Over a panel the prompt goes first, and the key answers it as its close control does.
    menu().vehiclesPanel->SetActive(true);
    // The prompt is opened directly, without the conditions that make it due.
    menu().GetComponent<RateUsController>()->rateUsPanel->SetActive(true);
    back();
    EXPECT_FALSE(f.Shown("Overlay/rateUsPanel"));
    EXPECT_TRUE(menu().vehiclesPanel->activeSelf());
    // The key also records the prompt as answered, while the panel beneath stays open until the
    // next press.
    EXPECT_EQ(store().GetInt(keys::kLastCheck), 1);
    back();
    EXPECT_FALSE(menu().vehiclesPanel->activeSelf());
}

}  // namespace
}  // namespace dw
