// The oil exchange (seven offers of oil for gears) and the two prize shops.

#include <string>

#include "content/menu/MenuKit.h"
#include "content/menu/MenuSections.h"
#include "menu/MenuManager.h"
#include "menu/PrizeButtons.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;

struct Offer {
    int oil;
    int gears;
};
// The exchange rates of the menu controller's offers 0 to 6.
constexpr Offer kOffers[7] = {{100, 5000},    {200, 12000},   {500, 30000},   {1000, 70000},
                              {2000, 160000}, {3000, 400000}, {5000, 1000000}};

void OilShop(MenuBuild& b) {
    SceneObject* window = nullptr;
    SceneObject& panel = menu::MakePanelRoot(b.canvas, "oilShopPanel", window);
    menu::WindowTitle(*window, "Oil exchange");
    Label(*window, "Hint", "Trade the oil you collect for gears.", 26.f,
          At(0.f, 72.f, 1060.f, 36.f), ui::TextAnchor::MiddleCenter, menu::kInkSoft);
    const float w = 228.f, h = 196.f, gap = 18.f;
    for (int i = 0; i < 7; ++i) {
        const int row = i < 4 ? 0 : 1;
        const int count = row == 0 ? 4 : 3;
        const int slot = row == 0 ? i : i - 4;
        const float left = (1060.f - (count * w + (count - 1) * gap)) / 2.f;
        ui::Image& card = ui::MakeImage(*window, "Offer" + std::to_string(i),
                                        At(left + slot * (w + gap), 120.f + row * (h + 16.f), w, h),
                                        {"ui/panel_inset"});
        SceneObject& c = card.gameObject();
        menu::Picture(c, "Oil", "oil_icon", At(14.f, 12.f, 56.f, 56.f));
        Label(c, "OilAmount", menu::Grouped(kOffers[i].oil), 30.f, At(72.f, 12.f, 140.f, 56.f),
              ui::TextAnchor::MiddleLeft)
            .SetBold(true);
        menu::Picture(c, "Gear", "gear_icon", At(14.f, 72.f, 56.f, 56.f));
        Label(c, "Gears", menu::Grouped(kOffers[i].gears), 26.f, At(72.f, 72.f, 152.f, 56.f),
              ui::TextAnchor::MiddleLeft, Color::Hex(0xc77d0a))
            .SetBold(true);
        ui::Button& trade =
            menu::TextButton(c, "Trade", "Trade", "orange", At(34.f, 132.f, 160.f, 58.f), 28.f);
        menu::OnClick(trade, b.menu, [i](MenuManager& m) {
            m.ClickAudioButton();
            m.OnClickOil(i);
        });
    }
    menu::CloseButton(*window);
    menu::OnClick(*window->Find("Back")->GetComponent<ui::Button>(), b.menu,
                  [](MenuManager& m) { m.OnClickBack2(m.oilShopPanel.get()); });
    b.menu.oilShopPanel = panel;
}

struct Prize {
    const char* name;
    const char* caption;
    const char* picture;
    int gears;
    int oil;
};

// A panel of prize buttons: each click grants its prize again.
SceneObject& PrizeShop(MenuBuild& b, const std::string& name, const std::string& title,
                       const std::string& hint, const std::vector<Prize>& prizes,
                       Ref<SceneObject> MenuManager::*field) {
    SceneObject* window = nullptr;
    SceneObject& panel = menu::MakePanelRoot(b.canvas, name, window);
    menu::WindowTitle(*window, title);
    Label(*window, "Hint", hint, 26.f, At(0.f, 72.f, 1060.f, 36.f), ui::TextAnchor::MiddleCenter,
          menu::kInkSoft);
    const float w = 280.f, gap = 30.f;
    const int n = static_cast<int>(prizes.size());
    const float left = (1060.f - (n * w + (n - 1) * gap)) / 2.f;
    for (int i = 0; i < n; ++i) {
        const Prize& p = prizes[i];
        ui::Image& card = ui::MakeImage(*window, p.name, At(left + i * (w + gap), 140.f, w, 380.f),
                                        {"ui/panel_inset"});
        SceneObject& c = card.gameObject();
        menu::Picture(c, "Picture", p.picture, At(60.f, 20.f, 160.f, 140.f));
        Label(c, "Caption", p.caption, 26.f, At(10.f, 170.f, w - 20.f, 44.f)).SetBold(true);
        std::string amount;
        if (p.gears) amount += "+" + menu::Grouped(p.gears) + " gears";
        if (p.oil) amount += (amount.empty() ? "+" : "\n+") + menu::Grouped(p.oil) + " oil";
        Label(c, "Amount", amount, 26.f, At(10.f, 214.f, w - 20.f, 74.f),
              ui::TextAnchor::MiddleCenter, menu::kInkSoft);
        ui::Button& take =
            menu::TextButton(c, "Take", "Take it", "green", At(50.f, 300.f, 180.f, 64.f), 28.f);
        auto& prize = take.gameObject().AddComponent<PrizeButtons>();
        prize.gearAmmount = p.gears;
        prize.oilAmmount = p.oil;
    }
    menu::CloseButton(*window);
    menu::OnClick(*window->Find("Back")->GetComponent<ui::Button>(), b.menu,
                  [field](MenuManager& m) { m.OnClickBack2((m.*field).get()); });
    b.menu.*field = panel;
    return panel;
}

}  // namespace

void BuildShops(MenuBuild& b) {
    OilShop(b);
    PrizeShop(b, "shopPanel", "Shop", "Gifts from the pit crew: take as many as you like.",
              {{"Handful", "Handful of gears", "gear_icon", 500, 0},
               {"Crate", "Crate of gears", "crate", 2500, 0},
               {"Barrel", "Can of oil", "oil_icon", 0, 10}},
              &MenuManager::shopPanel);
    PrizeShop(b, "upgradesPanel", "Workshop", "The mechanic found a few spare parts.",
              {{"Tip", "Mechanic's tip", "toolbox1/closed", 1000, 5},
               {"PitStop", "Pit stop", "prize_node", 0, 3}},
              &MenuManager::upgradesPanel);
}

}  // namespace dw
