/*
 * Turns a car's four part levels into stored text and back, and sells the next level of one part.
 * A purchase reads the levels through the strict parser, prices the next one, then writes the
 * reduced balance and the raised level before a single Save. Both refusals return before anything
 * is written.
 */
#include "state/CarUpgrades.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "state/Keys.h"

namespace dw {

std::string FormatCarUpgrades(const CarUpgrades& u) {
    std::string out;
    for (int i = 0; i < kUpgradePartCount; ++i) {
        if (i) out += '|';
        out += std::to_string(u.level[i]);
    }
    return out;
}

std::optional<CarUpgrades> ParseCarUpgrades(std::string_view text) {
    CarUpgrades u;
    for (int i = 0; i < kUpgradePartCount; ++i) {
        if (i) {
            // The separator is required before each part but the first: "2|0|5" fails here for
            // want of a fourth part, "2||5|1" fails below because no number follows the first bar.
            if (text.empty() || text.front() != '|') return std::nullopt;
            text.remove_prefix(1);
        }
        int value = -1;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc{} || end == text.data() || value < 0 || value > kTopUpgradeLevel)
            return std::nullopt;
        u.level[i] = value;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    }
    if (!text.empty()) return std::nullopt;
    return u;
}

CarUpgrades ReadCarUpgrades(const Store& store, int car) {
    const std::string key = keys::CarUpgrades(car);
    if (!store.HasKey(key)) return {};
    const std::string text = store.GetString(key);
    if (auto u = ParseCarUpgrades(text)) return *u;
    Log::Error(key + " holds \"" + text + "\", not four levels 0-5; the car is built without upgrades");
    return {};
}

void WriteCarUpgrades(Store& store, int car, const CarUpgrades& u) {
    store.SetString(keys::CarUpgrades(car), FormatCarUpgrades(u));
}

int UpgradePrice(int carValue, int level) {
    // Multiplying before dividing keeps the fraction until the end; the result is then rounded up
    // to a multiple of 5. A car worth 1000 gives 16 at level 1, so 20 gears.
    const int raw = carValue * level / 60;
    return (raw + 4) / 5 * 5;
}

UpgradePurchase BuyCarUpgrade(Store& store, int car, int carValue, UpgradePart part) {
    CarUpgrades u = ReadCarUpgrades(store, car);
    if (u[part] >= kTopUpgradeLevel) return UpgradePurchase::AtTopLevel;
    const int price = UpgradePrice(carValue, u[part] + 1);
    const int gears = store.GetInt(keys::kCurrentMoney);
    if (gears < price) return UpgradePurchase::TooFewGears;
    store.SetInt(keys::kCurrentMoney, gears - price);
    ++u[part];
    WriteCarUpgrades(store, car, u);
    store.Save();
    return UpgradePurchase::Bought;
}

}  // namespace dw
