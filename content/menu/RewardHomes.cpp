// The panels of the reward features: the daily calendar, the spinner wheel and the
// fortune wheel, each a window with its close control and the feature's content under
// "Window/Content"; and the toolbox slots on the home screen.

#include "content/menu/MenuKit.h"
#include "content/menu/MenuSections.h"
#include "content/rewards/CalendarPanel.h"
#include "content/rewards/FortuneWheelPanel.h"
#include "content/rewards/SpinnerWheelPanel.h"
#include "content/rewards/ToolboxSlots.h"
#include "menu/MenuController.h"
#include "menu/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace dw {

using menu::At;

void BuildRewardHomes(MenuBuild& b) {
    struct Home {
        const char* name;
        const char* title;
    };
    const Home homes[3] = {{"day7Panel", "Daily rewards"},
                           {"daylySpin", "Spinner wheel"},
                           {"roulette", "Fortune wheel"}};
    SceneObject* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        SceneObject* window = nullptr;
        made[i] = &menu::MakePanelRoot(b.canvas, homes[i].name, window);
        menu::WindowTitle(*window, homes[i].title);
        ui::MakeRectObject(*window, "Content", At(0.f, 80.f, 1060.f, 510.f));
        Ref<SceneObject> self(*made[i]);
        menu::CloseButton(*window).onClick.AddListener([self] {
            if (self) self->SetActive(false);
        });
    }
    b.menu.day7Panel = *made[0];
    b.menu.daylySpin = *made[1];
    b.sidePanels.panel = *made[0];
    b.sidePanels.wheel = *made[1];
    b.sidePanels.roulette = *made[2];
}

void FillRewardHomes(MenuBuild& b) {
    ui::Text* gears = b.menu.money.get();
    ui::Text* oil = b.menu.oil.get();
    BuildCalendarPanel(b.scene, *b.menu.day7Panel->Find("Window/Content"), gears, oil);
    BuildSpinnerWheelPanel(*b.menu.daylySpin->Find("Window/Content"), gears, oil);
    BuildFortuneWheelPanel(*b.sidePanels.roulette->Find("Window/Content"));
    // The toolbox panels are modal: made after the top bar, their backdrop covers it too,
    // so no panel can open underneath them.
    SceneObject& overlay = ui::MakeRectObject(b.canvas, "RewardOverlay", {});
    overlay.GetComponent<ui::UiRect>()->Stretch();
    BuildToolboxSlots(b.scene, *b.canvas.Find("Home/ToolboxSlots"), overlay, gears, oil);
}

}  // namespace dw
