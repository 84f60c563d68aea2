#pragma once
// The workshop's upgrades of one car: engine, tyres, suspension and boost tank, each at a
// level from 0 (the car as built) to 5. Stored per car as "e|t|s|b".

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

class Store;

enum class UpgradePart { Engine, Tyres, Suspension, Tank };
inline constexpr int kUpgradePartCount = 4;
inline constexpr int kTopUpgradeLevel = 5;

struct CarUpgrades {
    std::array<int, kUpgradePartCount> level{};

    int& operator[](UpgradePart p) { return level[static_cast<int>(p)]; }
    int operator[](UpgradePart p) const { return level[static_cast<int>(p)]; }
    bool operator==(const CarUpgrades&) const = default;
};

/// "2|0|5|1".
std::string FormatCarUpgrades(const CarUpgrades& u);
/// Four whole numbers 0..5 joined by "|", nothing else; anything else is no value.
std::optional<CarUpgrades> ParseCarUpgrades(std::string_view text);
/// Car `car`'s stored upgrades; none stored is level 0, a damaged value is level 0 with
/// one error line.
CarUpgrades ReadCarUpgrades(const Store& store, int car);
void WriteCarUpgrades(Store& store, int car, const CarUpgrades& u);

/// Gears for raising a part to `level` (1..5) on a car worth `carValue` gears: level n
/// costs n sixtieths of the car's value (rounded to 5), so the twenty levels of a car
/// together cost about the car again.
int UpgradePrice(int carValue, int level);

enum class UpgradePurchase { Bought, TooFewGears, AtTopLevel };
/// Buys the next level of `part` for car `car` with the stored gears and saves.
UpgradePurchase BuyCarUpgrade(Store& store, int car, int carValue, UpgradePart part);

}  // namespace dw
