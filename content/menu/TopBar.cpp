// The bar over the home screen and the panels: gear and oil balances (the oil one leads
// to the exchange) and the shop, statistics, settings and quit controls.

#include "content/menu/MenuKit.h"
#include "content/menu/MenuSections.h"
#include "menu/MenuController.h"
#include "menu/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"

namespace dw {

using menu::At;

void BuildTopBar(MenuBuild& b) {
    // Along the window's whole top edge: balances at its left end, controls at its right.
    SceneObject& bar = ui::MakeRectObject(b.canvas, "TopBar", {});
    auto* barRect = bar.GetComponent<ui::UiRect>();
    barRect->anchorMin = {0.f, 0.f};
    barRect->anchorMax = {1.f, 0.f};
    barRect->pivot = {0.5f, 0.f};
    barRect->sizeDelta = {0.f, 96.f};
    const Vec2 barSize{1280.f, 96.f};
    MenuManager& m = b.menu;
    // A panel opened from the bar also closes the fortune wheel, as it closes the other
    // reward panels: it would otherwise open underneath the wheel.
    auto open = [roulette = b.sidePanels.roulette](MenuManager& mm, SceneObject* panel) {
        if (roulette) roulette->SetActive(false);
        mm.Open(panel);
    };
    m.money = menu::BalancePill(bar, "Gears", "gear_icon", At(40.f, 18.f, 250.f, 62.f));
    ui::Text& oil = menu::BalancePill(bar, "Oil", "oil_icon", At(320.f, 18.f, 260.f, 62.f));
    m.oil = oil;
    ui::Button& add =
        menu::IconButton(*bar.Find("Oil"), "AddOil", "plus", At(200.f, 4.f, 54.f, 54.f));
    menu::OnClick(add, m, [open](MenuManager& mm) { open(mm, mm.oilShopPanel.get()); });

    struct Control {
        const char* name;
        const char* glyph;
        Ref<SceneObject> MenuManager::*panel;
    };
    const Control controls[] = {{"Shop", "shop", &MenuManager::shopPanel},
                                {"Stats", "stats", &MenuManager::statsPanel},
                                {"Settings", "settings", &MenuManager::settingsPanel}};
    float x = 1280.f - 40.f - 4 * 84.f;
    for (const Control& c : controls) {
        ui::Button& button = menu::IconButton(bar, c.name, c.glyph, menu::Pin({1.f, 0.f}, x, 12.f, 76.f, 76.f, barSize));
        menu::OnClick(button, m,
                      [open, panel = c.panel](MenuManager& mm) { open(mm, (mm.*panel).get()); });
        x += 84.f;
    }
    ui::Button& quit = menu::IconButton(bar, "Quit", "close", menu::Pin({1.f, 0.f}, x, 12.f, 76.f, 76.f, barSize));
    menu::OnClick(quit, m, [](MenuManager& mm) { mm.Quit(); });
}

}  // namespace dw
