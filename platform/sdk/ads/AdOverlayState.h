#pragma once
// What the simulated provider has on screen, for the overlay that draws it: a
// full-screen advertisement with its countdown and close control, and the banner.

#include <string>

#include "platform/sdk/ads/AdTypes.h"

namespace dw {

struct AdOverlayState {
    /// A full-screen advertisement covers the game.
    bool visible = false;
    /// It is a rewarded one (else an interstitial).
    bool rewarded = false;
    std::string adUnitId;
    /// Seconds until the countdown ends; 0 once it has.
    double secondsLeft = 0.0;
    /// The countdown has ended; a rewarded advertisement has granted its reward.
    bool countdownOver = false;

    bool bannerVisible = false;
    std::string bannerUnitId;
    AdPosition bannerPosition = AdPosition::Bottom;
};

}  // namespace dw
