#pragma once
// The advertising SDK as the game sees it: an initialisation and three kinds of
// advertisement objects made for a unit identifier. Implementations: the simulated
// provider (desktop, headless) and the scripted test double.
//
// Threads: every operation is called on the engine's main thread; every event arrives
// on the SDK's worker thread. Once an advertisement object's destructor has returned,
// none of its handlers runs again. An advertisement object must not outlive its SDK.

#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/ads/AdTypes.h"

namespace dw {

/// An advertisement of one unit identifier that is loaded, then shown full screen.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    /// Replaces the handlers; set them before loading.
    virtual void SetListener(AdListener listener) = 0;
    /// Fetches an advertisement; ends with a loaded or failed-to-load event.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows the loaded advertisement: opening, then (rewarded) earned reward, then closed.
    /// Showing one that is not loaded raises failed to show.
    virtual void Show() = 0;
};

class InterstitialAd : public FullScreenAd {
  public:
    /// Releases the advertisement: no more events, never loaded again. The object stays.
    virtual void Destroy() = 0;
};

class RewardedAd : public FullScreenAd {};

/// A strip at the edge of the screen. Loading fetches it and shows it unless hidden;
/// its events are loaded, failed to load, opening (tapped), leaving the application
/// and closed (the player is back).
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void SetListener(AdListener listener) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class AdsSdk {
  public:
    virtual ~AdsSdk() = default;
    /// Starts the SDK; `done` runs on the worker thread once it is ready.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
};

}  // namespace dw
