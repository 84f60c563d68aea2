#pragma once
// The workshop panel's controller: shows the chosen car's four parts with their levels
// and the price of the next one, and buys that level with gears.

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "state/CarUpgrades.h"

namespace dw {

class MenuManager;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

/// Gears a car is worth to the workshop: its garage price, and car 0 (free) as much as
/// the first car on sale.
int WorkshopCarValue(int car);

class Workshop : public Behaviour {
  public:
    struct PartRow {
        std::array<Ref<ui::Image>, kTopUpgradeLevel> pips;
        Ref<ui::Text> gain;
        Ref<ui::Text> price;
        Ref<ui::Button> buy;
    };
    Ref<ui::Text> carName;
    std::array<PartRow, kUpgradePartCount> rows;

    /// Shows the car chosen now, whenever the panel opens.
    void OnEnable() override;
    void Refresh();
    /// Buys the next level of `part`; too few gears shows the menu's notice instead.
    UpgradePurchase Buy(UpgradePart part, MenuManager& menu);
};

}  // namespace dw
