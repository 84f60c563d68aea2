#pragma once
// How the simulated advertising provider behaves: set by the build, changed by tests.

#include <cstdint>

namespace dw {

struct AdSettings {
    /// Chance that a load finds an advertisement (0 never, 1 always).
    double fillRate = 1.0;
    /// Seconds from a load to its loaded or failed-to-load event.
    double loadDelay = 1.0;
    /// Seconds a full-screen advertisement plays before its countdown ends; a rewarded
    /// one grants its reward then.
    double showDuration = 5.0;
    /// Seconds after the countdown at which the advertisement closes by itself; below 0
    /// it stays until the player closes it.
    double autoCloseDelay = 1.0;
    /// A full-screen advertisement fetches its next one itself after it closes, so the
    /// same object is loaded again later (the game never asks twice).
    bool refillAfterShow = true;
    /// Seed of the fill draws.
    std::uint32_t seed = 1;
};

}  // namespace dw
