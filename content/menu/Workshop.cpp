/*
 * Connects the upgrade panel's widgets to the store. Both Refresh and Buy read the chosen car from
 * the store anew, so the panel keeps no copy of the car or its levels. Refresh paints names, pips
 * and prices from that state, and Buy changes the state through BuyCarUpgrade and then calls
 * Refresh to show the result.
 */
#include "content/menu/Workshop.h"

#include <string>

#include "content/art/CarArt.h"
#include "content/menu/MainMenuScene.h"
#include "content/menu/MenuKit.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"

namespace dw {
namespace {

constexpr Color kPipOn = menu::kGold;
constexpr Color kPipOff = Color::Hex(0xd5d9e2);

// An index outside the range of cars falls back to car 0, so callers can use the result without a
// check.
int ChosenCar(const Store& store) {
    const int car = store.GetInt(keys::kCarIndex);
    return car >= 0 && car < kCarCount ? car : 0;
}

}  // namespace

// kCarPrices has no entry for car 0, so the index is one lower than the car: car 3 reads
// kCarPrices[2]. Cars past the last one get the last price.
int WorkshopCarValue(int car) {
    if (car < 1) return kCarPrices[0];
    return kCarPrices[std::min(car, kCarCount - 1) - 1];
}

void Workshop::OnEnable() {
    Refresh();
}

void Workshop::Refresh() {
    const Store& store = engine().store();
    const int car = ChosenCar(store);
    const CarUpgrades u = ReadCarUpgrades(store, car);
    if (carName) carName->SetText(MakeCarInfo(car).title);
    for (int p = 0; p < kUpgradePartCount; ++p) {
        PartRow& row = rows[p];
        const int level = u.level[p];
        // Level 2 lights pips 0 and 1.
        for (int k = 0; k < kTopUpgradeLevel; ++k)
            if (row.pips[k]) row.pips[k]->color = k < level ? kPipOn : kPipOff;
        if (row.gain) row.gain->SetText("Level {} of 5", {std::to_string(level)});
        const bool top = level >= kTopUpgradeLevel;
        // The price is that of the next level, so it is worked out only below the top, where a
        // next level exists.
        if (row.price)
            row.price->SetText(top ? "Max" : menu::Grouped(UpgradePrice(WorkshopCarValue(car), level + 1)));
        if (row.buy) row.buy->interactable = !top;
    }
}

// Uses the same car value as the price label in Refresh. The balance text changes only after a
// purchase, but the rows are repainted whatever the result.
UpgradePurchase Workshop::Buy(UpgradePart part, MenuManager& menu) {
    Store& store = engine().store();
    const int car = ChosenCar(store);
    const UpgradePurchase result = BuyCarUpgrade(store, car, WorkshopCarValue(car), part);
    if (result == UpgradePurchase::TooFewGears) menu.PlayNotEnoughAnimation();
    if (result == UpgradePurchase::Bought && menu.money)
        menu.money->SetText(std::to_string(store.GetInt(keys::kCurrentMoney)));
    Refresh();
    return result;
}

}  // namespace dw
