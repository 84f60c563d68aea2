// Every scene of the game, each panel and overlay opened, laid out at the window shapes
// players have (phones at 20:9 and 21:9, 4:3 and 16:10 monitors, 4K, a density-2 screen):
// nothing off the window, no controls over each other, no letters outside their boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LayoutCommand.h"
#include "menu/MenuFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Translator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "rewards/NotificationMessages.h"

namespace dw {
namespace {

const Vec2 kSizes[] = {{640, 360},   {800, 600},   {1024, 768},  {1280, 720},
                       {1280, 800},  {1920, 1080}, {2340, 1080}, {2400, 1080},
                       {2560, 1080}, {3840, 2160},
                       {2560, 1440}};  // 1280 x 720 at pixel density 2

// A state of a scene: the clicks a player makes to reach it, then the panels the game
// shows of its own accord (a crash, the finish) shown directly, then texts as long as a
// run makes them.
struct Screen {
    std::string scene;
    std::vector<std::string> clicks;
    std::vector<std::string> shown;
    std::vector<std::pair<std::string, std::string>> texts{};
};

// The reminder whose words run longest in the language shown, as the game writes it for
// its default name: the banner shows it over every screen while the screen is checked.
std::string LongestReminder() {
    std::string longest, english;
    for (const std::string& form : NotificationForms()) {
        const std::string shown = Translator::Compose(form, {"Driver"});
        if (shown.size() > longest.size()) {
            longest = shown;
            english = FillForm(form, {"Driver"});
        }
    }
    return english;
}

void ExpectClean(LayoutSession& session, const Screen& s) {
    std::string opened = s.scene;
    for (const auto& c : s.clicks) opened += " > " + c;
    for (const auto& c : s.shown) opened += " + " + c;
    const std::string failed = session.Open(s.scene, s.clicks);
    ASSERT_TRUE(failed.empty()) << opened << ": " << failed;
    for (const auto& path : s.shown) ASSERT_TRUE(session.Show(path)) << opened << ": " << path;
    for (const auto& [path, text] : s.texts) {
        SceneObject* o = session.engine().FindPath(path);
        ASSERT_TRUE(o && o->GetComponent<ui::Text>()) << opened << ": " << path;
        o->GetComponent<ui::Text>()->SetText(text);
    }
    session.Notify(LongestReminder());
    for (Vec2 size : kSizes) {
        const ui::LayoutReport r = session.Check(size);
        EXPECT_FALSE(r.widgets.empty()) << opened;
        for (const auto& p : r.problems)
            ADD_FAILURE() << opened << " at " << size.x << "x" << size.y << ": " << p.Line();
    }
}

std::vector<Screen> MenuScreens() {
    const std::string home = "Canvas/Home/";
    std::vector<Screen> out = {
        {"MainMenu", {}, {}},
        {"MainMenu", {home + "CarStage/Garage"}, {}},
        {"MainMenu", {home + "CarStage/Garage", "Canvas/vehiclesPanel/Window/Pack2"}, {}},
        {"MainMenu", {home + "MapCard/ChangeMap"}, {}},
        {"MainMenu", {home + "Side/Calendar"}, {}},
        {"MainMenu", {home + "Side/Spinner"}, {}},
        {"MainMenu", {home + "Side/Fortune"}, {}},
        {"MainMenu", {home + "Side/Bonus"}, {}},
        {"MainMenu", {home + "ToolboxSlots/Slot1/Toolbox"}, {}},
        {"MainMenu", {home + "DailyChallenge/Bonus"}, {}},
        {"MainMenu", {"Canvas/TopBar/Oil/AddOil"}, {}},
        {"MainMenu", {"Canvas/TopBar/Shop"}, {}},
        {"MainMenu", {"Canvas/TopBar/Stats"}, {}},
        {"MainMenu", {"Canvas/TopBar/Settings"}, {}},
        {"MainMenu", {"Canvas/TopBar/Settings", "Canvas/settingsPanel/Window/Licence"}, {}},
        {"MainMenu", {"Canvas/TopBar/Settings", "Canvas/settingsPanel/Window/Keys"}, {}},
        {"MainMenu",
         {"Canvas/TopBar/Settings", "Canvas/settingsPanel/Window/Keys",
          "Canvas/controlsPanel/Window/Rows/TiltForward/Pad"},
         {}},
        {"MainMenu", {"Canvas/TopBar/Settings", "Canvas/settingsPanel/Window/Options"}, {}},
        {"MainMenu", {"Canvas/TopBar/Quit"}, {}},
        {"MainMenu", {}, {"Canvas/upgradesPanel"}},
        {"MainMenu", {}, {"Canvas/RewardOverlay/ToolboxStartPanel"}},
        {"MainMenu", {}, {"Canvas/RewardOverlay/ToolboxOpeningPanel"}},
        {"MainMenu", {}, {"Overlay/rateUsPanel"}},
        {"MainMenu", {}, {"Overlay/watchAdPanel"}},
        {"MainMenu", {}, {"Overlay/infoPanel"}},
        {"MainMenu", {}, {"Overlay/quitPrompt"}},
        {"MainMenu", {}, {"Overlay/loadingPanel"}},
    };
    for (int world = 0; world < 5; ++world)
        out.push_back({"MainMenu",
                       {home + "MapCard/ChangeMap",
                        "Canvas/mapsPanel/Window/scrollWorlds/World" + std::to_string(world)},
                       {}});
    return out;
}

// A level: its HUD, then each of its panels.
void AddLevel(std::vector<Screen>& out, const std::string& scene) {
    out.push_back({scene, {}, {}});
    out.push_back({scene, {"Canvas HUD/PauseButton"}, {}});
    for (const char* panel :
         {"PausePanel", "GameOverPanel", "WatchAdPanel", "MapFinishPanel", "rateUsPanel"})
        out.push_back({scene, {}, {std::string("Canvas Panels/") + panel}});
}

// German words run longest of the game's languages: every screen is checked in German too.
class InGerman {
  public:
    InGerman() {
        Translator::SetCatalogueFolders({DW_LOCALE_DIR});
        Translator::Choose("de");
    }
    ~InGerman() {
        Translator::SetCatalogueFolders({});
        Translator::Choose("");
    }
};

void CheckMenu() {
    LayoutSession session(test::MenuFixture::Assets());
    for (const Screen& s : MenuScreens()) ExpectClean(session, s);
}

void CheckLevels() {
    LayoutSession session(test::MenuFixture::Assets());
    std::vector<Screen> screens;
    AddLevel(screens, "Map1");
    AddLevel(screens, "Map1easy");
    // A long run on a hard map: every readout of the HUD at its widest.
    screens.push_back({"Map8",
                       {},
                       {},
                       {{"Canvas HUD/MoneyPill/Value", "1250000"},
                        {"Canvas HUD/RunPanel/GearsText", "Gears: 9999"},
                        {"Canvas HUD/RunPanel/CoinsValue", "Coins value: 99999"},
                        {"Canvas HUD/ProgressText", "Progress: 100.00 %"},
                        {"Canvas HUD/StatsPanel/DistanceText", "Distance: 9999 meters"},
                        {"Canvas HUD/StatsPanel/FinalScoreText", "Score: 9999999"},
                        {"Canvas HUD/StatsPanel/TimeText", "Time: 999.99"},
                        {"Canvas HUD/StatsPanel/TimerScoreText", "Time score: 99999"}}});
    for (int map = 2; map <= 8; ++map) {
        screens.push_back({"Map" + std::to_string(map), {}, {}});
        screens.push_back({"Map" + std::to_string(map) + "easy", {}, {}});
    }
    for (const Screen& s : screens) ExpectClean(session, s);
}

void CheckTutorialChallengesAndShowcase() {
    LayoutSession session(test::MenuFixture::Assets());
    std::vector<Screen> screens;
    AddLevel(screens, "MapTutorial");
    screens.push_back({"MapTutorial", {}, {"Canvas Licence/driverLicence"}});
    for (int n = 1; n <= 5; ++n) {
        const std::string daily = "Daily" + std::to_string(n);
        screens.push_back({daily, {}, {}});
        screens.push_back({daily, {"Canvas Start/TapToStart"}, {}});
        screens.push_back({daily, {"Canvas Start/TapToStart", "Canvas HUD/PauseButton"}, {}});
        screens.push_back({daily, {}, {"Canvas Panels/GameOverPanel"}});
    }
    screens.push_back({"Showcase", {}, {}});
    for (const Screen& s : screens) ExpectClean(session, s);
}

TEST(GameLayout, MenuAndEveryPanelFitEveryWindow) { CheckMenu(); }
TEST(GameLayout, LevelsAndTheirPanelsFitEveryWindow) { CheckLevels(); }
TEST(GameLayout, TutorialChallengesAndShowcaseFitEveryWindow) {
    CheckTutorialChallengesAndShowcase();
}

TEST(GameLayout, MenuAndEveryPanelFitEveryWindowInGerman) {
    InGerman german;
    CheckMenu();
}
TEST(GameLayout, LevelsAndTheirPanelsFitEveryWindowInGerman) {
    InGerman german;
    CheckLevels();
}
TEST(GameLayout, TutorialChallengesAndShowcaseFitEveryWindowInGerman) {
    InGerman german;
    CheckTutorialChallengesAndShowcase();
}

// The interface scale option: the home screen (with the settings and options panels) and a
// level's HUD (with its pause panel) at 75 % and 150 % of the fitted size. 150 % grows a
// canvas only as far as the room its layout needs allows at that window: the HUD by 6 %, the
// menu and the level's panels by 5 % (at the fitted size they fill the window already).
TEST(GameLayout, HomeAndHudFitAtTheSmallestAndLargestInterfaceScale) {
    const Vec2 sizes[] = {{640, 360}, {800, 600}, {1280, 720}, {1920, 1080}, {2400, 1080}};
    struct Case {
        Screen screen;
        std::string canvas;
        float largest;  // what 150 % becomes at 16:9 and 20:9
    };
    const Case cases[] = {
        {{"MainMenu", {}, {}}, "Canvas", 1.049f},
        {{"MainMenu", {"Canvas/TopBar/Settings"}, {}}, "Canvas", 1.049f},
        {{"MainMenu", {"Canvas/TopBar/Settings", "Canvas/settingsPanel/Window/Options"}, {}},
         "Canvas", 1.049f},
        {{"Map1", {}, {}}, "Canvas HUD", 1.058f},
        {{"Map1", {"Canvas HUD/PauseButton"}, {}}, "Canvas Panels", 1.049f},
    };
    LayoutSession session(test::MenuFixture::Assets());
    for (float scale : {0.75f, 1.5f}) {
        for (const Case& c : cases) {
            session.SetInterfaceScale(1.f);  // the clicks land where the player sees them
            ASSERT_TRUE(session.Open(c.screen.scene, c.screen.clicks).empty()) << c.canvas;
            session.SetInterfaceScale(scale);
            for (Vec2 size : sizes) {
                const ui::LayoutReport r = session.Check(size);
                EXPECT_FALSE(r.widgets.empty());
                for (const auto& p : r.problems)
                    ADD_FAILURE() << c.screen.scene << " " << c.canvas << " at " << scale * 100
                                  << " % " << size.x << "x" << size.y << ": " << p.Line();
                SceneObject* o = session.engine().FindPath(c.canvas);
                ASSERT_TRUE(o && o->GetComponent<ui::Canvas>()) << c.canvas;
                const ui::Canvas& canvas = *o->GetComponent<ui::Canvas>();
                const float fitted = ui::Canvas::FitScaleFor(size, canvas.referenceResolution);
                // At 4:3 the room is a little larger than at 16:9 (within 1 %).
                EXPECT_NEAR(canvas.ScaleFactor() / fitted, scale < 1.f ? scale : c.largest,
                            0.015f)
                    << c.canvas << " " << size.x << "x" << size.y;
            }
        }
    }
    session.SetInterfaceScale(1.f);
}

TEST(GameLayout, CommandPrintsRectanglesAndRefusesBadArguments) {
    std::ostringstream out, err;
    EXPECT_EQ(RunLayoutCommand({"MainMenu", "2400x1080", 1.f, {}}, out, err), 0) << out.str();
    EXPECT_NE(out.str().find("Canvas/Home/Drive\t"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("problem"), std::string::npos) << out.str();
    // The width of DRIVE at auto and at 75 %.
    auto driveWidth = [](const std::string& report) {
        std::istringstream lines(report);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Canvas/Home/Drive\t", 0) != 0) continue;
            std::istringstream fields(line.substr(line.find('\t') + 1));
            int x = 0, y = 0, w = 0;
            fields >> x >> y >> w;
            return w;
        }
        return 0;
    };
    std::ostringstream small, smallErr;
    EXPECT_EQ(RunLayoutCommand({"MainMenu", "2400x1080", 1.f, {}, 75}, small, smallErr), 0)
        << small.str();
    EXPECT_NEAR(driveWidth(small.str()), 0.75 * driveWidth(out.str()), 2.0);
    for (const LayoutArgs& bad : {LayoutArgs{"MainMenu", "800by600", 1.f, {}},
                                  LayoutArgs{"MainMenu", "0x600", 1.f, {}},
                                  LayoutArgs{"NoSuchScene", "800x600", 1.f, {}},
                                  LayoutArgs{"MainMenu", "800x600", 1.f, {"Canvas/Nothing"}},
                                  LayoutArgs{"MainMenu", "800x600", 1.f, {}, 74},
                                  LayoutArgs{"MainMenu", "800x600", 1.f, {}, 151}}) {
        std::ostringstream o, e;
        EXPECT_EQ(RunLayoutCommand(bad, o, e), 2) << bad.scene << " " << bad.size;
        EXPECT_FALSE(e.str().empty());
    }
}

}  // namespace
}  // namespace dw
