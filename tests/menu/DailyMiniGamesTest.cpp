// The daily challenge rotation and the mini-game plays, on a menu holding only what the
// daily operations touch: the controller, the four challenge buttons and the offer panel.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EngineHarness.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "state/DailyList.h"
#include "state/DateText.h"
#include "state/Keys.h"
#include "support/CapturingLogSink.h"

namespace dw::test {
namespace {

// Calls the menu controller's daily methods directly on a bare scene, then checks the store, the
// shown button and the active scene. DailyMenu sets the clock and seed and loads that scene; a
// test then writes the stored values it needs and calls the method itself. The rotation tests
// follow the reference date, the list of challenges left in the cycle and the index; the play
// tests follow the play count and the offer panel. The names here stand in the order of the stored
// index, so index 2 is dailyBtnIce.
const char* const kButtons[] = {"dailyBtnTyre", "dailyBtnPlatform", "dailyBtnIce",
                                "dailyBtnSpiner"};

void BuildDailyMenu(Scene& s) {
    SceneObject& o = s.CreateObject("MainMenu");
    o.tag = "MainMenu";
    MenuManager& menu = o.AddComponent<MenuManager>();
    // Filled in the order of kButtons, so each field gets the object of its own name; both lists
    // must change together.
    Ref<SceneObject>* fields[] = {&menu.dailyBtnTyre, &menu.dailyBtnPlatform, &menu.dailyBtnIce,
                                  &menu.dailyBtnSpiner};
    for (int i = 0; i < 4; ++i) *fields[i] = s.CreateObject(kButtons[i]);
    SceneObject& panel = s.CreateObject("watchAdPanel");
    // Hidden from the start, so a panel found active later was opened by the method under test.
    panel.SetActive(false);
    menu.watchAdPanel = panel;
}

// Clock, seed and the first-launch key are set before the scene loads, so the menu's start-up
// already sees them. Values a test stores afterwards are read only by the calls it then makes.
struct DailyMenu {
    explicit DailyMenu(DateTime now = DateTime::FromParts(2026, 12, 23, 9, 0, 0),
                       uint64_t seed = 1234)
        : h(Table()) {
        h.clock.Set(now);
        h.seeds.Fix(seed);
        // A returning player: the first-launch set-up is another test's business.
        h.store->SetInt(keys::kFirstLaunch, 1);
        h.engine->LoadSceneNow(0);
        h.Frames(1);
    }
    // Static because it runs while the harness member is still being constructed. MainMenu is
    // added first, which makes it the scene 0 that the constructor loads.
    static SceneTable Table() {
        SceneTable table;
        table.Add("MainMenu", BuildDailyMenu);
        for (int n = 1; n <= 5; ++n) {
            const std::string name = "Daily" + std::to_string(n);
            // The name is captured by value: the builder runs when the scene loads, long after
            // this loop's string is gone.
            table.Add(name, [name](Scene& s) { s.CreateObject(name); });
        }
        return table;
    }

    MenuManager& menu() { return *MenuManager::_instance; }
    Store& store() { return *h.store; }
    /// Names of the challenge buttons that are shown.
    std::set<std::string> Shown() {
        std::set<std::string> shown;
        for (const char* name : kButtons)
            if (h.engine->Find(name)) shown.insert(name);
        return shown;
    }
    // With none or several shown it returns a text such as "<2 shown>", which matches no button
    // name, so a failed comparison tells how many there were.
    std::string OnlyShown() {
        const std::set<std::string> shown = Shown();
        return shown.size() == 1 ? *shown.begin() : "<" + std::to_string(shown.size()) + " shown>";
    }
    std::string SceneName() { return h.engine->activeScene().name(); }

    EngineHarness h;
};

TEST(DailyRotation, SwitchesOnceTwentyFourHoursHavePassed) {
    const DateTime reference = DateTime::FromParts(2026, 12, 22, 0, 0, 0);
    struct Case {
        TimeSpan since;
        bool switches;
    };
    // The limit itself counts as passed: 23:59:59 after the reference keeps the challenge,
    // 24:00:00 switches it.
    for (const Case c : {Case{TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59), false},
                         Case{TimeSpan::FromHours(24) - TimeSpan::FromSeconds(1), false},
                         Case{TimeSpan::FromHours(24), true}, Case{TimeSpan::FromDays(3), true}}) {
        DailyMenu d(reference + c.since);
        d.store().SetString(keys::kDailyGameDate, FormatDateText(reference));
        d.store().SetInt(keys::kDailyIndex, 2);
        d.store().SetInt(keys::kMiniGameCount, 3);
        d.menu().CheckDailyTime();
        const double hours = c.since.TotalHours();
        // The list was not stored beforehand, so its presence is the sign that a switch took
        // place. The switch also clears the play count from 3 to 0.
        EXPECT_EQ(d.store().HasKey(keys::kDailyList), c.switches) << hours;
        EXPECT_EQ(d.store().GetInt(keys::kMiniGameCount), c.switches ? 0 : 3) << hours;
        if (!c.switches) {
            EXPECT_EQ(d.OnlyShown(), "dailyBtnIce") << hours;
        }
        // The switch never moves the reference moment.
        EXPECT_EQ(d.store().GetString(keys::kDailyGameDate), FormatDateText(reference)) << hours;
    }
}

TEST(DailyRotation, FirstCheckEverStartsFromYesterdayAtNine) {
    struct Case {
        int hour;
        bool switches;
    };
    // With no stored date the reference becomes 28 February at 09:00, across a month's end. At
    // 08:00 on 1 March 23 hours have passed and nothing switches; at 10:00 it is 25 hours and the
    // challenge does.
    for (const Case c : {Case{8, false}, Case{10, true}}) {
        DailyMenu d(DateTime::FromParts(2026, 3, 1, c.hour, 0, 0));
        d.menu().CheckDailyTime();
        EXPECT_EQ(d.store().GetString(keys::kDailyGameDate), "02/28/2026 09:00:00");
        EXPECT_EQ(d.store().HasKey(keys::kDailyList), c.switches) << c.hour;
        if (!c.switches) {
            EXPECT_EQ(d.OnlyShown(), "dailyBtnTyre");
        }
        EXPECT_EQ(d.Shown().size(), 1u);
    }
}

TEST(DailyRotation, EachChallengeOnceACycleThenTheFullListAgain) {
    // Several seeds give several draw orders; the rule of no repeats within four switches must
    // hold for each.
    for (uint64_t seed : {1u, 2u, 3u, 77u, 1234u}) {
        DailyMenu d(DateTime::FromParts(2026, 12, 23, 9, 0, 0), seed);
        std::set<std::string> drawn;
        for (int day = 0; day < 4; ++day) {
            d.menu().SwitchDaily();
            const std::string shown = d.OnlyShown();
            // The insert reports false for a name already drawn, which is how a repeat within the
            // cycle shows up.
            EXPECT_TRUE(drawn.insert(shown).second) << shown << " twice, seed " << seed;
            EXPECT_EQ(kButtons[d.store().GetInt(keys::kDailyIndex)], shown);
            // A check later that day shows what the switch showed.
            d.menu().ActivateDailyBtn("dailyBtnTyre");
            // The line above put another button on show, unless the tyre one was drawn. Dating the
            // reference to now keeps the check from switching, so it has to bring the button back
            // from the stored index.
            d.store().SetString(keys::kDailyGameDate, FormatDateText(d.h.clock.Now()));
            d.menu().CheckDailyTime();
            EXPECT_EQ(d.OnlyShown(), shown);
        }
        EXPECT_EQ(d.store().GetString(keys::kDailyList), "{\"dailyList\":[]}");
        d.menu().SwitchDaily();
        // The empty list is filled with all four again before the draw, and the drawn one is taken
        // out, which leaves three.
        const auto rest = DailyListFromJson(d.store().GetString(keys::kDailyList));
        ASSERT_TRUE(rest);
        EXPECT_EQ(rest->dailyList.size(), 3u) << "the fifth switch starts a new cycle of four";
        EXPECT_EQ(d.Shown().size(), 1u);
    }
}

TEST(DailyRotation, TheStoredCycleSurvivesAMenuReload) {
    DailyMenu d;
    // With a single name left the draw has one possible result, whatever the seed.
    d.store().SetString(keys::kDailyList, "{\"dailyList\":[\"dailyBtnSpiner\"]}");
    d.menu().SwitchDaily();
    EXPECT_EQ(d.OnlyShown(), "dailyBtnSpiner");
    EXPECT_EQ(d.store().GetInt(keys::kDailyIndex), 3);
    EXPECT_EQ(d.store().GetString(keys::kDailyList), "{\"dailyList\":[]}");
    // The index and count are saved at once; the new list waits for the next save.
    EXPECT_TRUE(d.store().HasPendingChanges());
}

TEST(DailyRotation, DamagedStoredValuesStartAfreshWithAnErrorLine) {
    struct Case {
        const char* key;
        const char* value;
    };
    // In turn: JSON cut short, a name that is no challenge, the same challenge twice, and a date
    // that does not parse.
    for (const Case c :
         {Case{keys::kDailyList, "{\"dailyList\":[\"dailyBtnIce\""},
          Case{keys::kDailyList, "{\"dailyList\":[\"dailyBtnMoon\"]}"},
          Case{keys::kDailyList, "{\"dailyList\":[\"dailyBtnIce\",\"dailyBtnIce\"]}"},
          Case{keys::kDailyGameDate, "yesterday-ish"}}) {
        // Made before the menu, so it is already listening when the error is logged.
        CapturingLogSink log;
        DailyMenu d(DateTime::FromParts(2026, 12, 23, 10, 0, 0));
        d.store().SetString(c.key, c.value);
        d.menu().CheckDailyTime();
        bool errorLine = false;
        for (const auto& line : log.Lines())
            errorLine |= line.level == LogLevel::Error && line.text.find(c.key) == 0;
        EXPECT_TRUE(errorLine) << c.value;
        // Yesterday at 09:00 is over 24 hours ago at 10:00: a switch from a full cycle.
        EXPECT_EQ(d.store().GetString(keys::kDailyGameDate), "12/22/2026 09:00:00") << c.value;
        const auto rest = DailyListFromJson(d.store().GetString(keys::kDailyList));
        ASSERT_TRUE(rest) << c.value;
        EXPECT_EQ(rest->dailyList.size(), 3u) << c.value;
        EXPECT_EQ(d.Shown().size(), 1u) << c.value;
    }
}

TEST(DailyRotation, AnUnknownNameOrIndexKeepsAButtonShown) {
    DailyMenu d;
    d.menu().ActivateDailyBtn("dailyBtnIce");
    d.menu().ActivateDailyBtn("dailyBtnMoon");
    EXPECT_EQ(d.OnlyShown(), "dailyBtnIce");
    // Without a recent date the check would count from yesterday at 09:00, exactly 24 hours before
    // this menu's clock, and switch instead of reading the index.
    d.store().SetString(keys::kDailyGameDate, FormatDateText(d.h.clock.Now()));
    // Past the last index, 3; the check falls back to the first button.
    d.store().SetInt(keys::kDailyIndex, 9);
    d.menu().CheckDailyTime();
    EXPECT_EQ(d.OnlyShown(), "dailyBtnTyre");
}

TEST(DailyRotation, TodaysDateIsMidnightAndSaved) {
    // An odd time of day, so that the cut to 00:00:00 is visible.
    DailyMenu d(DateTime::FromParts(2026, 12, 23, 17, 45, 12));
    d.menu().SetTodaysDateToDaily();
    EXPECT_EQ(d.store().GetString(keys::kDailyGameDate), "12/23/2026 00:00:00");
    EXPECT_FALSE(d.store().HasPendingChanges());
}

TEST(MiniGamePlays, ThreeFreePlaysThenTheAdvertisementOffer) {
    struct Case {
        int count;
        int game;
        const char* scene;
        int countAfter;
        bool offer;
    };
    // Counts 0 to 2 use up a free play and load the scene; 3 and above open the offer and leave
    // the count alone. Game 6 has no scene: the play is still counted, from 0 to 1, but the menu
    // stays.
    for (const Case c : {Case{0, 1, "Daily1", 1, false}, Case{1, 3, "Daily3", 2, false},
                         Case{2, 5, "Daily5", 3, false}, Case{3, 2, "MainMenu", 3, true},
                         Case{7, 2, "MainMenu", 7, true}, Case{0, 6, "MainMenu", 1, false}}) {
        DailyMenu d;
        d.store().SetInt(keys::kMiniGameCount, c.count);
        // Saves the test's own write, so that nothing is pending before the call, even where the
        // offer leaves the count unchanged.
        d.store().Save();
        d.menu().PlayMiniGame(c.game);
        // The chosen game is remembered even when the offer opens instead of the scene.
        EXPECT_EQ(d.menu().currentMiniGame, c.game);
        EXPECT_EQ(d.menu().watchAdPanel->activeSelf(), c.offer) << c.count;
        EXPECT_EQ(d.store().GetInt(keys::kMiniGameCount), c.countAfter) << c.count;
        EXPECT_FALSE(d.store().HasPendingChanges()) << c.count;
        // A requested scene becomes the active one on a frame, so the name is read after it.
        d.h.Frames(1);
        EXPECT_EQ(d.SceneName(), c.scene) << c.count << " plays, game " << c.game;
    }
}

TEST(MiniGamePlays, WatchingWithoutTheServiceOnlyClosesTheOffer) {
    DailyMenu d;
    d.store().SetInt(keys::kMiniGameCount, 3);
    d.menu().PlayMiniGame(4);
    ASSERT_TRUE(d.menu().watchAdPanel->activeSelf());
    d.menu().WatchMiniGameAd();
    // Time for a scene load to take effect, had one been asked for.
    d.h.Frames(2);
    EXPECT_FALSE(d.menu().watchAdPanel->activeSelf());
    EXPECT_EQ(d.SceneName(), "MainMenu");
    EXPECT_EQ(d.store().GetInt(keys::kMiniGameCount), 3);
}

}  // namespace
}  // namespace dw::test
