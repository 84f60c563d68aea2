/*
 * Finds the HUD text once on creation; each later payout updates the stored balances, the HUD and
 * the save, in that order. No payment is remembered here, so every call pays again.
 */
#include "level/PrizeNodeController.h"

#include <string>

#include "level/LevelTags.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "state/Saturating.h"

namespace dw {

void PrizeNodeController::Awake() {
    SceneObject* hud = engine().FindWithTag(tags::kHUDMoneyText);
    moneyText = hud ? hud->GetComponent<ui::Text>() : nullptr;
}

void PrizeNodeController::AddResources() {
    Store& store = engine().store();
    if (gears != 0)
        store.SetInt(keys::kCurrentMoney, SaturatingAdd(store.GetInt(keys::kCurrentMoney), gears));
    // Read back after the addition, so 90 plus 25 gears shows 115.
    if (moneyText) moneyText->SetText(std::to_string(store.GetInt(keys::kCurrentMoney)));
    if (oil != 0) store.SetInt(keys::kTotalOil, SaturatingAdd(store.GetInt(keys::kTotalOil), oil));
    store.Save();
}

}  // namespace dw
