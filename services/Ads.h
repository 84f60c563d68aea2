#pragma once
// The advertising service. Only what a level asks of it is here so far: with no
// advertising provider behind it, nothing is ever loaded and nothing is shown.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class Ads : public Behaviour {
  public:
    /// The one service of the run; empty before it exists.
    static Ref<Ads> _instance;

    /// Shows the general rewarded advertisement (the level's continue offer).
    void UserChoseToWatchAd();
    /// Shows the interstitial (map finish).
    void showInter();
    /// The general rewarded advertisement (rVideo) has finished loading.
    bool IsRewardedAdLoaded() const;
    /// Shows the chest rewarded advertisement (the toolbox's watch-ad button).
    void WatchChestAd();
    /// The chest rewarded advertisement (rVideoChest) has finished loading.
    bool IsChestAdLoaded() const;
    /// Hides the banner when it exists (the menu does at start).
    void HideBanner();
};

}  // namespace dw
