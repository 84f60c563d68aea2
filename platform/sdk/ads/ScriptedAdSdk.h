#pragma once
// The deterministic advertising SDK for tests: it loads and shows nothing by itself.
// It records what the game asks of each advertisement object, reports the loaded state
// the test sets, and raises an event only when the test says so, on its own worker
// thread as a real SDK does; Fire returns once the handler has run.

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/TimerQueue.h"
#include "platform/sdk/ads/AdsSdk.h"

namespace dw {

enum class AdEvent {
    Loaded,
    FailedToLoad,
    Opening,
    FailedToShow,
    EarnedReward,
    Closed,
    LeavingApplication
};

class ScriptedAdSdk final : public AdsSdk {
  public:
    enum class Kind { Interstitial, Rewarded, Banner };

    /// One advertisement object the game created, with every call it received.
    struct Record {
        Kind kind = Kind::Rewarded;
        std::string adUnitId;
        AdSize size = AdSize::Banner;
        AdPosition position = AdPosition::Bottom;
        int loads = 0;
        int shows = 0;
        int hides = 0;
        int destroys = 0;
        bool loaded = false;  // what IsLoaded reports
        bool live = true;     // the object has not been freed
        std::vector<AdRequest> requests;
        AdListener listener;
    };

    ScriptedAdSdk();
    ~ScriptedAdSdk() override;

    void Initialize(std::function<void()> done) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;

    // --- for the test (main thread) ---
    int initializeCalls() const;
    /// Unit identifiers in the order their objects were created.
    std::vector<std::string> created() const;
    /// A copy of the newest object made for `adUnitId` (an empty record when none).
    Record record(const std::string& adUnitId) const;
    int objectCount(const std::string& adUnitId) const;
    /// What the newest object for `adUnitId` reports from IsLoaded.
    void SetLoaded(const std::string& adUnitId, bool loaded);
    /// Raises `event` of the newest object for `adUnitId` on the worker thread and
    /// returns after its handler ran. Loaded also makes the object report loaded. A
    /// freed object raises nothing. Failure events carry `message`.
    void Fire(const std::string& adUnitId, AdEvent event, const std::string& message = "");
    /// Runs the completion callback of Initialize on the worker, if one is waiting.
    void CompleteInitialize();

    std::thread::id workerId() const { return worker_.workerId(); }

    struct Shared;

  private:
    std::shared_ptr<Record> Newest(const std::string& adUnitId) const;
    std::shared_ptr<Record> Make(Kind kind, const std::string& adUnitId);

    std::shared_ptr<Shared> shared_;
    TimerQueue worker_;
};

}  // namespace dw
