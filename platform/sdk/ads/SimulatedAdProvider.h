#pragma once
// The desktop advertising provider. Loads take `loadDelay` and fill with `fillRate`; a
// full-screen advertisement plays a countdown of `showDuration`, a rewarded one grants
// its reward when the countdown ends, and it closes by itself `autoCloseDelay` later or
// when the player closes it. Closing before the countdown ends grants nothing.
//
// Its events arrive on its worker thread (TimerQueue). The provider's time follows the
// engine's real frame time: attach it with Engine::AddSystem and each frame, at its
// input step, it advances and returns once the events due by then have been raised.
// Tests may drive Advance themselves instead.

#include <memory>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/sdk/ads/AdOverlayState.h"
#include "platform/sdk/ads/AdSettings.h"
#include "platform/sdk/ads/AdsSdk.h"

namespace dw {

class SimulatedAdProvider final : public AdsSdk, public FrameSystem {
  public:
    explicit SimulatedAdProvider(AdSettings settings = {});
    /// Advertisement objects made by this provider must be gone before it is.
    ~SimulatedAdProvider() override;

    void Initialize(std::function<void()> done) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;

    /// Moves the provider's time on and returns once the events due have been raised.
    void Advance(double seconds);
    /// Frame step 1: advances by the frame's real time.
    void OnInput(Engine& engine) override;

    // --- the overlay (main thread) ---
    AdOverlayState overlay() const;
    /// The close control of the full-screen advertisement.
    void CloseAdvertisement();
    /// The player taps the advertisement: it leaves the application (the advertiser's
    /// page would open); the advertisement stays until closed.
    void ClickAdvertisement();
    /// The player taps the banner: opening, leaving the application, closed.
    void ClickBanner();

    std::thread::id workerId() const;

    struct Core;
    struct AdState;

  private:
    std::unique_ptr<Core> core_;
};

}  // namespace dw
