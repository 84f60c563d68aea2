#pragma once
// Which of the five worlds each of the eight maps belongs to: its look in the level, its
// picture in the map lists.

namespace dw {

inline constexpr int kMapWorlds[8] = {0, 0, 1, 1, 2, 2, 3, 4};

/// World (0..4) of map `map` (0..7); world 0 for any other index.
constexpr int WorldOfMap(int map) {
    return map >= 0 && map < 8 ? kMapWorlds[map] : 0;
}

}  // namespace dw
