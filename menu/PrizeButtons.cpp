/*
 * Hooks a button's click to a payout that raises the stored balances and then redraws the menu's
 * labels. The menu is looked up by tag at each click, and the balances change whether or not one
 * is found.
 */
#include "menu/PrizeButtons.h"

#include <string>

#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "state/Saturating.h"

namespace dw {

void PrizeButtons::Start() {
    if (auto* button = GetComponent<ui::Button>()) {
        // The listener tests this reference before the call, so a click does nothing once the
        // reference no longer holds.
        Ref<PrizeButtons> self(this);
        button->onClick.AddListener([self] {
            if (self) self->AddGears();
        });
    }
}

void PrizeButtons::AddGears() {
    Store& store = engine().store();
    const int gears = SaturatingAdd(store.GetInt(keys::kCurrentMoney), gearAmmount);
    store.SetInt(keys::kCurrentMoney, gears);
    MenuManager* menu = nullptr;
    if (SceneObject* holder = engine().FindWithTag("MainMenu"))
        menu = holder->GetComponent<MenuManager>();
    // With no oil in the prize, the oil balance and its label are left untouched.
    if (oilAmmount != 0) {
        const int oil = SaturatingAdd(store.GetInt(keys::kTotalOil), oilAmmount);
        store.SetInt(keys::kTotalOil, oil);
        if (menu && menu->money) menu->money->SetText(std::to_string(gears));
        if (menu && menu->oil) menu->oil->SetText(std::to_string(oil));
    } else if (menu && menu->money) {
        menu->money->SetText(std::to_string(gears));
    }
}

}  // namespace dw
