// The oil exchange (seven offers of oil for gears), the prize shop and the workshop.

#include <algorithm>
#include <string>

#include "content/menu/MenuKit.h"
#include "content/menu/MenuSections.h"
#include "content/menu/Workshop.h"
#include "menu/MenuManager.h"
#include "menu/PrizeButtons.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;

// These numbers are only what a card shows. A trade sends just the offer's index, so a change here
// must go with the same change in the menu controller, and the order must stay the same.
struct Offer {
    int oil;
    int gears;
};
// The exchange rates of the menu controller's offers 0 to 6.
constexpr Offer kOffers[7] = {{100, 5000},    {200, 12000},   {500, 30000},   {1000, 70000},
                              {2000, 160000}, {3000, 400000}, {5000, 1000000}};

// Seven cards in two centred rows, four above and three below.
void OilShop(MenuBuild& b) {
    SceneObject* window = nullptr;
    SceneObject& panel = menu::MakePanelRoot(b.canvas, "oilShopPanel", window);
    menu::WindowTitle(*window, "Oil exchange");
    Label(*window, "Hint", "Trade the oil you collect for gears.", 26.f,
          At(0.f, 72.f, 1060.f, 36.f), ui::TextAnchor::MiddleCenter, menu::kInkSoft);
    const float w = 228.f, h = 196.f, gap = 18.f;
    for (int i = 0; i < 7; ++i) {
        // Offers 0 to 3 go in the first row and 4 to 6 in the second, so offer 5 is row 1, slot 1.
        const int row = i < 4 ? 0 : 1;
        const int count = row == 0 ? 4 : 3;
        const int slot = row == 0 ? i : i - 4;
        // Centres each row by its own count: four cards take 4 * 228 + 3 * 18 = 966 and start at
        // 47, three take 720 and start at 170.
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
        // The index is captured by value, because the loop variable is gone when the click comes.
        menu::OnClick(trade, b.menu, [i](MenuManager& m) {
            m.ClickAudioButton();
            m.OnClickOil(i);
        });
    }
    menu::CloseButton(*window);
    // Reads the panel from the manager at the click, so the field may be filled in after the
    // handler is attached.
    menu::OnClick(*window->Find("Back")->GetComponent<ui::Button>(), b.menu,
                  [](MenuManager& m) { m.OnClickBack2(m.oilShopPanel.get()); });
    b.menu.oilShopPanel = panel;
}

// What one card shows and grants. An amount of 0 means the prize has none of that kind, and its
// line is left out of the card.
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
    // `field` is a pointer to the menu manager's member that will hold this panel, so the same
    // builder can serve any shop with a field of that type.
    SceneObject* window = nullptr;
    SceneObject& panel = menu::MakePanelRoot(b.canvas, name, window);
    menu::WindowTitle(*window, title);
    Label(*window, "Hint", hint, 26.f, At(0.f, 72.f, 1060.f, 36.f), ui::TextAnchor::MiddleCenter,
          menu::kInkSoft);
    const int n = static_cast<int>(prizes.size());
    // The cards share 1000 of the window's 1060 but are at most 280 wide. Five get (1000 - 64) / 5
    // = 187.2 each; three would get 322.7 and are held to 280.
    const float gap = 16.f, w = std::min(280.f, (1000.f - (n - 1) * gap) / n);
    // Five cards with their gaps take 1000, so the row starts at 30; fewer cards at the 280 limit
    // stay centred.
    const float left = (1060.f - (n * w + (n - 1) * gap)) / 2.f;
    for (int i = 0; i < n; ++i) {
        const Prize& p = prizes[i];
        ui::Image& card = ui::MakeImage(*window, p.name, At(left + i * (w + gap), 140.f, w, 380.f),
                                        {"ui/panel_inset"});
        SceneObject& c = card.gameObject();
        menu::Picture(c, "Picture", p.picture, At((w - 160.f) / 2.f, 20.f, 160.f, 140.f));
        Label(c, "Caption", p.caption, 19.f, At(4.f, 170.f, w - 8.f, 44.f)).SetBold(true);
        std::string amount;
        // Gears come first. Oil starts a second line only when there are gears, so the mechanic's
        // tip shows two lines and the can of oil just one.
        if (p.gears) amount += "+" + menu::Grouped(p.gears) + " gears";
        if (p.oil) amount += (amount.empty() ? "+" : "\n+") + menu::Grouped(p.oil) + " oil";
        Label(c, "Amount", amount, 24.f, At(6.f, 214.f, w - 12.f, 74.f),
              ui::TextAnchor::MiddleCenter, menu::kInkSoft);
        ui::Button& take = menu::TextButton(c, "Take", "Take it", "green",
                                            At((w - 160.f) / 2.f, 300.f, 160.f, 64.f), 28.f);
        // No click handler is attached here: the component on the button carries the amounts. They
        // come from the same entry as the text, so the card and the prize agree.
        auto& prize = take.gameObject().AddComponent<PrizeButtons>();
        prize.gearAmmount = p.gears;
        prize.oilAmmount = p.oil;
    }
    menu::CloseButton(*window);
    // Copies the member pointer and follows it at the click, by which time the field has been set
    // below.
    menu::OnClick(*window->Find("Back")->GetComponent<ui::Button>(), b.menu,
                  [field](MenuManager& m) { m.OnClickBack2((m.*field).get()); });
    b.menu.*field = panel;
    return panel;
}

// The texts of one workshop row. The name becomes the card's object name, while the other two are
// shown to the player.
struct PartInfo {
    const char* name;
    const char* caption;
    const char* does;
};
// The order must match UpgradePart, since the row's index is cast to that type when buying. A part
// added to the enum without an entry here would leave null texts in its row.
constexpr PartInfo kParts[kUpgradePartCount] = {
    {"Engine", "Engine", "Pulls harder and runs faster"},
    {"Tyres", "Tyres", "More grip on steep climbs"},
    {"Suspension", "Suspension", "Stiffer springs, firmer damping"},
    {"Tank", "Boost tank", "One more second of boost"},
};

// The chosen car's workshop: one row per part with its five level pips, the price of the
// next level and the control that buys it.
void WorkshopPanel(MenuBuild& b) {
    SceneObject* window = nullptr;
    SceneObject& panel = menu::MakePanelRoot(b.canvas, "upgradesPanel", window);
    menu::WindowTitle(*window, "Workshop");
    // Added before the rows are built, so that each control can be stored in it as it is made. The
    // car name, gain and price start empty here and are left to the component to fill.
    auto& workshop = panel.AddComponent<Workshop>();
    workshop.carName = Label(*window, "Car", "", 28.f, At(0.f, 72.f, 1060.f, 40.f),
                             ui::TextAnchor::MiddleCenter, menu::kInkSoft);
    workshop.carName->SetBold(true);
    // Rows are 100 high with 12 between them: the first starts at 120 and the fourth ends at 556.
    for (int p = 0; p < kUpgradePartCount; ++p) {
        ui::Image& card = ui::MakeImage(*window, kParts[p].name, At(40.f, 120.f + p * 112.f, 980.f, 100.f),
                                        {"ui/panel_inset"});
        SceneObject& c = card.gameObject();
        Label(c, "Caption", kParts[p].caption, 28.f, At(24.f, 10.f, 300.f, 40.f),
              ui::TextAnchor::MiddleLeft)
            .SetBold(true);
        Label(c, "Does", kParts[p].does, 19.f, At(24.f, 54.f, 332.f, 34.f), ui::TextAnchor::MiddleLeft,
              menu::kInkSoft);
        Workshop::PartRow& row = workshop.rows[p];
        // Pip 0 stands for level 1, hence the k + 1 in its name. At a step of 44 five pips run
        // from 360 to 572, exactly the width of the gain text below them.
        for (int k = 0; k < kTopUpgradeLevel; ++k)
            row.pips[k] = ui::MakeImage(c, "Level" + std::to_string(k + 1),
                                        At(360.f + k * 44.f, 16.f, 36.f, 36.f), {"", menu::kGold});
        row.gain = Label(c, "Level", "", 20.f, At(360.f, 58.f, 212.f, 32.f), ui::TextAnchor::MiddleLeft,
                         menu::kInkSoft);
        menu::Picture(c, "Gear", "gear_icon", At(610.f, 30.f, 40.f, 40.f));
        row.price = Label(c, "Price", "", 28.f, At(656.f, 30.f, 130.f, 40.f), ui::TextAnchor::MiddleLeft);
        row.price->SetBold(true);
        ui::Button& buy =
            menu::TextButton(c, "Buy", "Buy", "green", At(800.f, 20.f, 156.f, 60.f), 28.f);
        // Kept in the row so that the component can reach the button as well as its price.
        row.buy = buy;
        // A copy for the handler, made from the loop index while it is still valid.
        const auto part = static_cast<UpgradePart>(p);
        Ref<Workshop> target(workshop);
        menu::OnClick(buy, b.menu, [target, part](MenuManager& m) {
            m.ClickAudioButton();
            // Passes the manager along with the part, so the component needs no reference of its
            // own to it for a purchase.
            if (target) target->Buy(part, m);
        });
    }
    menu::CloseButton(*window);
    menu::OnClick(*window->Find("Back")->GetComponent<ui::Button>(), b.menu,
                  [](MenuManager& m) { m.OnClickBack2(m.upgradesPanel.get()); });
    b.menu.upgradesPanel = panel;
}

}  // namespace

// Each builder stores its panel in the menu manager, so the shops can be built in any order.
void BuildShops(MenuBuild& b) {
    OilShop(b);
    // The free prizes, the mechanic's two among them, all in the shop.
    PrizeShop(b, "shopPanel", "Shop", "Gifts from the pit crew: take as many as you like.",
              {{"Handful", "Handful of gears", "gear_icon", 500, 0},
               {"Crate", "Crate of gears", "crate", 2500, 0},
               {"Barrel", "Can of oil", "oil_icon", 0, 10},
               {"Tip", "Mechanic's tip", "toolbox1/closed", 1000, 5},
               {"PitStop", "Pit stop", "prize_node", 0, 3}},
              &MenuManager::shopPanel);
    WorkshopPanel(b);
}

}  // namespace dw
