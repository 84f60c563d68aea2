// The top bar over the reward panels: a panel it opens must be the one the player can
// use, never one hidden underneath a panel that stays open; a modal toolbox panel keeps
// the bar out of reach until it is closed.

#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"
#include "state/Keys.h"

namespace dw {
namespace {

using test::MenuFixture;

// The widget a pointer reaches at the centre of the widget at `path` (nullptr when a
// backdrop swallows it).
SceneObject* WidgetOver(MenuFixture& f, const std::string& path) {
    SceneObject* o = f.Find(path);
    if (!o) return nullptr;
    Component* hit = f.ui.WidgetUnder(o->GetComponent<ui::UiRect>()->ScreenCenter());
    return hit ? &hit->gameObject() : nullptr;
}

struct BarControl {
    const char* button;
    const char* panel;
};
const BarControl kBarControls[] = {{"Canvas/TopBar/Stats", "Canvas/statsPanel"},
                                   {"Canvas/TopBar/Settings", "Canvas/settingsPanel"},
                                   {"Canvas/TopBar/Shop", "Canvas/shopPanel"},
                                   {"Canvas/TopBar/Oil/AddOil", "Canvas/oilShopPanel"}};

class TopBarOverPanels : public ::testing::Test {
  protected:
    void SetUp() override {
        f.LoadReturningMenu();
        f.store().SetInt(keys::Chest(1), 1);
        f.LoadMenu();
    }
    MenuFixture f;
};

TEST_F(TopBarOverPanels, AnOpenToolboxPanelKeepsTheBarOutOfReach) {
    const std::string start = "Canvas/RewardOverlay/ToolboxStartPanel";
    for (const BarControl& c : kBarControls) {
        ASSERT_TRUE(f.Click("Canvas/Home/ToolboxSlots/Slot1/Toolbox"));
        ASSERT_TRUE(f.Shown(start));
        EXPECT_NE(WidgetOver(f, c.button), f.Find(c.button)) << c.button;
        ASSERT_TRUE(f.Click(c.button));
        EXPECT_FALSE(f.Shown(c.panel)) << c.button;
        EXPECT_TRUE(f.Shown(start)) << c.button;
        ASSERT_TRUE(f.Click(start + "/Card/Close"));
        // Closed, the panel gives the bar back.
        ASSERT_TRUE(f.Click(c.button));
        EXPECT_TRUE(f.Shown(c.panel)) << c.button;
        ASSERT_TRUE(f.Click(std::string(c.panel) + "/Window/Back"));
    }
}

TEST_F(TopBarOverPanels, APanelOpenedOverARewardPanelIsTheOneInReach) {
    const struct {
        const char* toggle;
        const char* panel;
    } rewards[] = {{"Canvas/Home/Side/Calendar", "Canvas/day7Panel"},
                   {"Canvas/Home/Side/Spinner", "Canvas/daylySpin"},
                   {"Canvas/Home/Side/Fortune", "Canvas/roulette"}};
    for (const auto& r : rewards) {
        for (const BarControl& c : kBarControls) {
            ASSERT_TRUE(f.Click(r.toggle));
            ASSERT_TRUE(f.Shown(r.panel)) << r.toggle;
            ASSERT_TRUE(f.Click(c.button));
            ASSERT_TRUE(f.Shown(c.panel)) << r.panel << " then " << c.button;
            EXPECT_FALSE(f.Shown(r.panel)) << r.panel << " then " << c.button;
            const std::string back = std::string(c.panel) + "/Window/Back";
            EXPECT_EQ(WidgetOver(f, back), f.Find(back)) << r.panel << " then " << c.button;
            ASSERT_TRUE(f.Click(back));
        }
    }
}

}  // namespace
}  // namespace dw
