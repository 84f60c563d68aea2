// The daily challenge played from the real main menu: the day's card, three free plays,
// then a fourth play bought with a mini-game advertisement from the scripted SDK.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "MenuFixture.h"
#include "content/BuildSettings.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/ads/ScriptedAdSdk.h"
#include "state/DateText.h"

namespace dw::test {
namespace {

// Plays the daily challenge through clicks on the real menu scenes and checks the card texts, the
// active scene and the store. MenuWithAds owns the engine and its services, with a scripted
// advertising SDK whose events a test fires by hand. A test stores its values first and then loads
// the menu, which reads them; each click is followed by a frame so that its effect can be checked
// at once. The paths below this prefix are the cards and the free plays line.
constexpr char kCards[] = "Canvas/Home/DailyChallenge/";

// The real scenes with the advertising SDK's deterministic double.
struct MenuWithAds {
    MenuWithAds() {
        sdks.ads = &ads;
        clock.Set(DateTime::FromParts(2026, 12, 23, 9, 0, 0));
        seeds.Fix(1234);
        engine = std::make_unique<Engine>(
            MakeGameScenes(MenuFixture::Assets()),
            EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds, .sdks = &sdks});
        ui = std::make_unique<ui::UiSystem>(*engine);
    }
    // The interface system is built on the engine, so it has to go first.
    ~MenuWithAds() {
        ui.reset();
        engine.reset();  // frees the advertisements before their SDK
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Frame(1.f / 60.f);
    }
    void LoadMenu() {
        engine->LoadSceneNow(0);
        Frames();
    }
    ::testing::AssertionResult Click(const std::string& path) {
        if (!ui->ClickAt(path)) return ::testing::AssertionFailure() << "nothing at " << path;
        Frames();
        return ::testing::AssertionSuccess();
    }
    std::string TextAt(const std::string& path) {
        SceneObject* o = engine->FindPath(path);
        auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
        // A missing object or text gives a message with the path, which shows up in the failed
        // comparison.
        return t ? t->text() : "<no text at " + path + ">";
    }
    const std::string& scene() { return engine->activeScene().name(); }

    // The order matters: seeds is built from clock, and the engine is handed plain pointers to the
    // store, clock, seeds and SDKs, which must all outlive it.
    std::unique_ptr<Store> store = Store::InMemory();
    Clock clock;
    SeedSource seeds{clock};
    ScriptedAdSdk ads;
    Sdks sdks;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ui::UiSystem> ui;
};

TEST(DailyScenario, AFourthPlayBoughtWithAnAdvertisementLoadsTheChallenge) {
    MenuWithAds m;
    m.store->SetInt(keys::kFirstLaunch, 1);
    // Today's challenge is the ice rink, with two free plays used.
    m.store->SetString(keys::kDailyGameDate, "12/23/2026 00:00:00");
    m.store->SetInt(keys::kDailyIndex, 2);
    m.store->SetInt(keys::kMiniGameCount, 2);
    m.LoadMenu();
    // Nine hours after the stored date there is no switch, so index 2 still picks the ice card and
    // the tyre card cannot be found.
    EXPECT_EQ(m.engine->FindPath(std::string(kCards) + "dailyBtnTyre"), nullptr);
    EXPECT_EQ(m.TextAt(std::string(kCards) + "Plays"), "1 free play left");

    ASSERT_TRUE(m.Click(std::string(kCards) + "dailyBtnIce"));
    EXPECT_EQ(m.scene(), "Daily3");
    EXPECT_EQ(m.store->GetInt(keys::kMiniGameCount), 3);

    m.LoadMenu();
    // The advertisement has to be loaded before Watch is clicked, or there would be none to show.
    m.ads.Fire(build::kRewardedMiniUnitId, AdEvent::Loaded);
    EXPECT_EQ(m.TextAt(std::string(kCards) + "Plays"), "Free plays used");
    ASSERT_TRUE(m.Click(std::string(kCards) + "dailyBtnIce"));
    EXPECT_EQ(m.scene(), "MainMenu");
    EXPECT_EQ(m.store->GetInt(keys::kMiniGameCount), 3);
    ASSERT_TRUE(m.Click("Overlay/watchAdPanel/Window/Watch"));
    EXPECT_EQ(m.engine->FindPath("Overlay/watchAdPanel"), nullptr);
    EXPECT_EQ(m.ads.record(build::kRewardedMiniUnitId).shows, 1);

    // Earned while showing; the play is granted once the advertisement closes.
    m.ads.Fire(build::kRewardedMiniUnitId, AdEvent::EarnedReward);
    m.Frames();
    EXPECT_EQ(m.scene(), "MainMenu");
    m.ads.Fire(build::kRewardedMiniUnitId, AdEvent::Closed);
    m.Frames();
    EXPECT_EQ(m.scene(), "Daily3");
    // The bought play is not counted: the number stays at 3, so the next try meets the offer
    // again.
    EXPECT_EQ(m.store->GetInt(keys::kMiniGameCount), 3);
    EXPECT_FALSE(m.store->HasPendingChanges());
}

TEST(DailyScenario, AnExtremeStoredPlayCountIsShownWithoutWrapping) {
    const struct {
        int count;
        const char* shown;
    } cases[] = {{INT_MIN, "2147483647 free plays left"}, {INT_MAX, "Free plays used"}};
    // Three minus INT_MIN is 2147483651, beyond an int, so the line stops at 2147483647. Three
    // minus INT_MAX is negative and reads as used up.
    for (const auto& c : cases) {
        MenuWithAds m;
        m.store->SetInt(keys::kFirstLaunch, 1);
        m.store->SetString(keys::kDailyGameDate, "12/23/2026 00:00:00");
        m.store->SetInt(keys::kMiniGameCount, c.count);
        m.LoadMenu();
        EXPECT_EQ(m.TextAt(std::string(kCards) + "Plays"), c.shown) << c.count;
    }
}

TEST(DailyScenario, TheFirstMenuVisitOfANewDaySwitchesTheChallenge) {
    MenuWithAds m;
    m.store->SetInt(keys::kFirstLaunch, 1);
    // At 09:00 on the 23rd 33 hours have passed, so loading the menu switches, clears the count
    // and moves the date to today's midnight.
    m.store->SetString(keys::kDailyGameDate, "12/22/2026 00:00:00");
    m.store->SetInt(keys::kMiniGameCount, 3);
    m.LoadMenu();
    const int today = m.store->GetInt(keys::kDailyIndex);
    EXPECT_EQ(m.TextAt(std::string(kCards) + "Plays"), "3 free plays left");
    EXPECT_EQ(m.store->GetString(keys::kDailyGameDate), "12/23/2026 00:00:00");
    EXPECT_FALSE(m.store->HasPendingChanges());

    // Later the same day the card stays; past midnight, with the menu still open, it moves on.
    m.clock.Set(DateTime::FromParts(2026, 12, 23, 23, 59, 0));
    m.LoadMenu();
    EXPECT_EQ(m.store->GetInt(keys::kDailyIndex), today);
    m.clock.Set(DateTime::FromParts(2026, 12, 24, 0, 0, 5));
    // One frame is enough for the open menu to notice, 24 hours and 5 seconds after the stored
    // midnight. The index must differ, as the first challenge has already left the cycle's list.
    m.Frames();
    EXPECT_NE(m.store->GetInt(keys::kDailyIndex), today);
    EXPECT_EQ(m.store->GetString(keys::kDailyGameDate), "12/24/2026 00:00:00");
}

TEST(DailyScenario, TheBonusChallengeCountsAsAPlay) {
    MenuWithAds m;
    m.store->SetInt(keys::kFirstLaunch, 1);
    m.LoadMenu();
    // The bonus card can be clicked whichever challenge the day has; it is game 5, outside the
    // four that rotate.
    ASSERT_TRUE(m.Click(std::string(kCards) + "Bonus"));
    EXPECT_EQ(m.scene(), "Daily5");
    EXPECT_EQ(m.store->GetInt(keys::kMiniGameCount), 1);
}

}  // namespace
}  // namespace dw::test
