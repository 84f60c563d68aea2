/*
 * Builds the stored keys that carry a number or an action name. The result is the key itself, so
 * changing a pattern here would leave values stored under the old spelling unread.
 */
#include "state/Keys.h"

#include <fmt/format.h>

namespace dw::keys {

std::string MapHighScore(bool hard, int map) {
    // The mode is part of the key, so a map's easy and hard scores stay apart.
    return fmt::format("map{}{}HighScore", hard ? "Hard" : "Easy", map);
}
std::string CarUpgrades(int car) {
    return fmt::format("CarUpgrades{}", car);
}
std::string Chest(int slot) {
    return fmt::format("Chest{}", slot);
}
std::string ChestOpening(int slot) {
    return fmt::format("Chest{}-opening", slot);
}
std::string ContainerUnlocked(int slot) {
    return fmt::format("ContainerUnlocked-{}", slot);
}
std::string ChestTicks(int slot) {
    return fmt::format("Chest{}-ticks", slot);
}
std::string WatchAd(int slot) {
    // Unlike the other slot keys this one counts from 0, so slot 3 gives "Watch_Ad_2".
    return fmt::format("Watch_Ad_{}", slot - 1);
}
std::string KeyBinding(std::string_view action) {
    return fmt::format("KeyBinding{}", action);
}
std::string PadBinding(std::string_view action) {
    return fmt::format("PadBinding{}", action);
}
std::string NotificationId(int channel, int n) {
    return fmt::format("channel-{}_notification-{}", channel, n);
}

}  // namespace dw::keys
