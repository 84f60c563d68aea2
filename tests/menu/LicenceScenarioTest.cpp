// A new player's first run: the first launch sends them to the tutorial, they drive it to
// its flag, write their name on the licence form and find the licence in the settings.

#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "platform/ui/InputField.h"

namespace dw::test {
namespace {

constexpr char kForm[] = "Canvas Licence/driverLicence/Window/";

TEST(LicenceScenario, FirstLaunchTutorialNameThenTheLicenceCard) {
    MenuFixture f;
    f.LoadMenu();
    ASSERT_EQ(f.sceneName(), "MapTutorial");

    // Full gas to the flag: the tutorial is gentle enough for it.
    f.engine().input().KeyDown(Key::Up);
    for (int i = 0; i < 60 * 60 && !f.Shown(std::string(kForm) + "Submit"); ++i)
        f.harness.Frames(1);
    f.engine().input().KeyUp(Key::Up);
    ASSERT_TRUE(f.Shown(std::string(kForm) + "Submit")) << "the flag shows the licence form";
    EXPECT_EQ(f.engine().timeScale(), 0.f) << "the run waits behind the form";
    EXPECT_EQ(f.store().GetInt(keys::Chest(1)), 0) << "the tutorial gives no toolbox";

    // A single space is no name; the field keeps 24 characters at most.
    const std::string field = std::string(kForm) + "Card/NameField";
    ASSERT_TRUE(f.Click(field));
    f.engine().input().PushText(" ");
    f.harness.Frames(1);
    ASSERT_TRUE(f.Click(std::string(kForm) + "Submit"));
    f.harness.Frames(1);
    EXPECT_EQ(f.sceneName(), "MapTutorial");
    EXPECT_FALSE(f.store().HasKey(keys::kPlayerName));
    ASSERT_TRUE(f.Click(field));
    f.engine().input().KeyDown(Key::Backspace);
    f.harness.Frames(1);
    f.engine().input().KeyUp(Key::Backspace);
    f.engine().input().PushText("Ana Wheeler of the Northern Dunes");
    f.harness.Frames(1);
    EXPECT_EQ(f.Find(field)->GetComponent<ui::InputField>()->text(), "Ana Wheeler of the North");
    ASSERT_TRUE(f.Click(std::string(kForm) + "Submit"));
    f.harness.Frames(2);

    ASSERT_EQ(f.sceneName(), "MainMenu");
    EXPECT_EQ(f.store().GetString(keys::kPlayerName), "Ana Wheeler of the North");
    EXPECT_EQ(f.store().GetString(keys::kLicenceDate), "12/23/2026");
    EXPECT_FALSE(f.store().HasPendingChanges()) << "the menu's start-up saved them";
    ASSERT_TRUE(f.Click("Canvas/TopBar/Settings"));
    ASSERT_TRUE(f.Click("Canvas/settingsPanel/Window/Licence"));
    EXPECT_EQ(f.TextAt("Canvas/LicencePanel/Window/Card/NameLine"),
              "Name: Ana Wheeler of the North");
    EXPECT_EQ(f.TextAt("Canvas/LicencePanel/Window/Card/DateLine"), "Date: 12/23/2026");
}

}  // namespace
}  // namespace dw::test
