// The settings' ghost switch shows the stored choice and stores a change at once.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/ui/Toggle.h"

namespace dw {
namespace {

TEST(GhostToggle, SettingsSwitchIsOnByDefaultAndStoresItsChoice) {
    test::MenuFixture f;
    f.LoadReturningMenu();
    ASSERT_TRUE(f.Click("Canvas/TopBar/Settings"));
    const std::string path = "Canvas/settingsPanel/Window/GhostToggle";
    ASSERT_TRUE(f.Shown(path));
    EXPECT_TRUE(f.Find(path)->GetComponent<ui::Toggle>()->isOn());
    ASSERT_TRUE(f.Click(path));
    EXPECT_EQ(f.store().GetInt(keys::kGhostOn, 1), 0);
    EXPECT_FALSE(f.store().HasPendingChanges());
    // A later menu shows it off.
    f.LoadMenu();
    ASSERT_TRUE(f.Click("Canvas/TopBar/Settings"));
    EXPECT_FALSE(f.Find(path)->GetComponent<ui::Toggle>()->isOn());
}

}  // namespace
}  // namespace dw
