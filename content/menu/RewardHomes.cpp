// The panels the reward features fill: the daily calendar, the spinner wheel and the
// fortune wheel. Each comes with its window and close control; the rewards lay out their
// content under "Window/Content".

#include "content/menu/MenuKit.h"
#include "content/menu/MenuSections.h"
#include "menu/MenuController.h"
#include "menu/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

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

}  // namespace dw
