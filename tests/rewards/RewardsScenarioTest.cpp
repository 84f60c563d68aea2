// A player's rewards over a few hours, played through the real menu with a real level:
// a toolbox won on a hard map is opened after its countdown, day 1 of the calendar is
// claimed, and the notifications command lists what the menu scheduled.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>

#include "app/NotificationsCommand.h"
#include "content/menu/MainMenuScene.h"
#include "level/FixtureLevel.h"
#include "level/LevelController.h"
#include "menu/MenuFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/sdk/notifications/NotificationBanner.h"
#include "platform/sdk/notifications/StoredNotificationScheduler.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "support/TempDir.h"
#include "support/TutorialPlaceholder.h"

namespace dw {
namespace {

// The game as the application runs it, on a settings file of its own and the desktop
// notification scheduler, with the interface routing clicks.
class Game {
  public:
    explicit Game(const std::filesystem::path& dir) : store(Store::Open(dir)) {
        clock.Set(DateTime::FromParts(2027, 3, 1, 10, 0, 0));
        seeds.Fix(2027);
        SceneTable table;
        table.Add("MainMenu", [](Scene& s) { BuildMainMenu(s, test::MenuFixture::Assets()); });
        table.Add("Map1", [](Scene& s) { test::BuildFixtureLevel(s, {}); });
        table.Add("MapTutorial", BuildTutorialPlaceholder);
        engine = std::make_unique<Engine>(std::move(table),
                                          EngineServices{.store = store.get(),
                                                         .clock = &clock,
                                                         .seeds = &seeds,
                                                         .notifications = &notifications});
        ui = std::make_unique<ui::UiSystem>(*engine);
        engine->AddSystem(&banner);
    }
    ~Game() {
        engine->Shutdown();
        engine->RemoveSystem(&banner);
        ui.reset();
        engine.reset();
    }

    // Frames of the game loop: the clock moves with them, as in the application.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Frame(1.f / 60.f);
            clock.Advance(TimeSpan::FromSeconds(1.0 / 60.0));
        }
    }
    ::testing::AssertionResult Click(const std::string& path) {
        if (!ui->ClickAt(path)) return ::testing::AssertionFailure() << "no widget at " << path;
        Frames(1);
        return ::testing::AssertionSuccess();
    }
    std::string TextAt(const std::string& path) {
        SceneObject* o = engine->FindPath(path);
        auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }

    std::unique_ptr<Store> store;
    Clock clock;
    SeedSource seeds{clock};
    StoredNotificationScheduler notifications{store->database()};
    NotificationBanner banner{notifications};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ui::UiSystem> ui;
};

std::string RunBinary(const std::string& args) {
    FILE* pipe = popen((std::string(DW_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    pclose(pipe);
    return out;
}

int CountLines(const std::string& text, const std::string& prefix) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
    return n;
}

TEST(RewardsScenario, AToolboxWonOnAHardMapOpensAfterThreeHoursAndDayOnePays) {
    const std::string slot = "Canvas/Home/ToolboxSlots/Slot1";
    const std::string panel = "Canvas/RewardOverlay/";
    test::TempDir dir;
    {
        Game g(dir.path());
        // A returning player who has been through the tutorial.
        g.store->SetInt(keys::kFirstLaunch, 1);
        g.store->SetString(keys::kUnlockedCars, "1|0|0|0|0|0|0|0|0");
        g.store->SetString(keys::kUnlockedMaps, "1|0|0|0|0|0|0|0");
        g.store->SetInt(keys::kTotalOil, 5);
        g.engine->LoadSceneNow(0);
        g.Frames(1);
        EXPECT_EQ(g.TextAt(slot + "/Status"), "<no text at " + slot + "/Status>");  // empty slot

        ASSERT_TRUE(g.Click("Canvas/Home/MapCard/Hard"));
        ASSERT_TRUE(g.Click("Canvas/Home/Drive"));
        g.Frames(130);
        ASSERT_EQ(g.engine->activeScene().name(), "Map1");
        auto* level = g.engine->FindWithTag("GameController")->GetComponent<LevelController>();
        g.engine->input().KeyDown(Key::Up);
        for (int i = 0; i < 60 * 30 && !level->mapFinishPanel->activeSelf(); ++i) g.Frames(1);
        g.engine->input().KeyUp(Key::Up);
        ASSERT_TRUE(level->mapFinishPanel->activeSelf());
        level->Quit();
        g.Frames(3);
        ASSERT_EQ(g.engine->activeScene().name(), "MainMenu");
        ASSERT_GE(g.store->GetInt(keys::Chest(1)), 1);
        EXPECT_EQ(g.TextAt(slot + "/Status"), "Start Opening!");

        ASSERT_TRUE(g.Click(slot + "/Toolbox"));
        EXPECT_EQ(g.TextAt(panel + "ToolboxStartPanel/Card/OpenTime"), "3:00:00");
        ASSERT_TRUE(g.Click(panel + "ToolboxStartPanel/Card/StartButton"));
        EXPECT_EQ(g.TextAt(slot + "/Status"), "2:59:59");
        g.clock.Advance(TimeSpan::FromHours(3));
        g.Frames(61);
        EXPECT_EQ(g.TextAt(slot + "/Status"), "Open Now!");

        const int gears = g.store->GetInt(keys::kCurrentMoney);
        ASSERT_TRUE(g.Click(slot + "/Toolbox"));
        g.Frames(90);
        const int reward = g.store->GetInt(keys::kCurrentMoney) - gears;
        EXPECT_GE(reward, 1000 - 500);
        EXPECT_LE(reward, 1000 + 499);
        EXPECT_EQ(g.TextAt(panel + "ToolboxOpeningPanel/Card/Reward"),
                  "You got " + std::to_string(reward) + " gear!");
        ASSERT_TRUE(g.Click(panel + "ToolboxOpeningPanel/Card/CollectButton"));
        g.Frames(100);
        EXPECT_EQ(g.engine->FindPath(panel + "ToolboxOpeningPanel"), nullptr);
        EXPECT_EQ(g.TextAt("Canvas/TopBar/Gears/Value"), std::to_string(gears + reward));
        EXPECT_EQ(g.store->GetInt(keys::Chest(1)), 0);

        ASSERT_TRUE(g.Click("Canvas/Home/Side/Calendar"));
        ASSERT_TRUE(g.Click("Canvas/day7Panel/Window/Content/Day1"));
        EXPECT_EQ(g.store->GetInt(keys::kCurrentMoney), gears + reward + 500);
        EXPECT_EQ(g.TextAt("Canvas/TopBar/Gears/Value"), std::to_string(gears + reward + 500));
        EXPECT_EQ(g.store->GetInt(keys::kCurrentDay), 1);
    }

    // What the game left in its data folder, as the command line lists it: the mini-game
    // series, the toolbox reminder of slot 1 (delivered at the end of the countdown) and
    // the first-time reminder scheduled when the game quit.
    const std::string listing = RunBinary("notifications --data-dir " + dir.path().string());
    EXPECT_EQ(CountLines(listing, "channel-2\t"), 11) << listing;
    EXPECT_EQ(CountLines(listing, "channel-3\t"), 1) << listing;
    EXPECT_NE(listing.find("\t03/01/2027 13:00:"), std::string::npos) << listing;
    EXPECT_EQ(CountLines(listing, "channel-4\t"), 1) << listing;
    EXPECT_NE(listing.find("Hi Driver, good luck"), std::string::npos) << listing;
    EXPECT_NE(listing.find("\t03/01/2027 09:00:00\tdelivered\tDunewhirl\t"), std::string::npos)
        << listing;
}

}  // namespace
}  // namespace dw
