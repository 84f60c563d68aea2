#pragma once
// The game's advertising service: five placements over the advertising SDK (an
// interstitial, three rewarded advertisements and a banner). SDK events only record
// what happened; the per-frame update turns a rewarded advertisement that was both
// rewarded and closed into its reward. Created once, in the main menu, and kept for the
// whole run; later copies destroy themselves.
//
// Threads: the SDK raises its events on its own thread. Each handler below is posted
// to `handOver_` there and runs on the main thread at the start of Update, so the
// flags, the level's `watchable` and the log lines are only ever touched by the game's
// main thread.

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/sdk/MainThreadQueue.h"
#include "platform/sdk/ads/AdsSdk.h"

namespace dw {

class SceneObject;

class Ads : public Behaviour {
  public:
    /// The one service of the run; empty before it exists.
    static Ref<Ads> _instance;

    // Authored: the SDK's unit identifiers of the five placements.
    std::string interID;
    std::string rewardID;
    std::string rewardChestID;
    std::string rewardMiniID;
    std::string bannerID;

    std::unique_ptr<InterstitialAd> interstitial;
    /// Standard banner size, at the bottom of the screen.
    std::unique_ptr<BannerView> bannerView;
    AdRequest requestInter;
    AdRequest requestReward;
    AdRequest requestRewardChest;
    AdRequest requestRewardMini;
    AdRequest requestBanner;
    std::unique_ptr<RewardedAd> rVideo;
    std::unique_ptr<RewardedAd> rVideoChest;
    std::unique_ptr<RewardedAd> rVideoMini;

    // Per rewarded placement: the reward was earned; the advertisement was closed.
    bool rewardEarned = false;
    bool addClosed = false;
    bool rewardEarnedChest = false;
    bool addClosedChest = false;
    bool rewardEarnedMini = false;
    bool addClosedMini = false;

    /// The object tagged "GameController" when the service started (none in the menu).
    /// Rewards and `watchable` go to whoever receives them when they are delivered (see
    /// AdRewards), so a level loaded later is reached too.
    Ref<SceneObject> gameController;
    /// The mini-game whose advertisement is being shown (1 to 5).
    int miniGameIndex = 0;

    ~Ads() override;

    void Awake() override;
    void Start() override;
    /// Runs the handed-over SDK events, then publishes the three rewarded placements'
    /// rewards in order.
    void Update() override;
    void OnDestroy() override;

    // Showing.
    void UserChoseToWatchAd();
    void OnClickReward();
    void showInter();
    void WatchChestAd();
    void WatchMiniAd(int miniGame);
    void ShowBanner();
    void HideBanner();

    // Creating and loading the placements (start-up only, or when a show finds none).
    void RequestInterstatial();
    void RequestRewardAd();
    void RequestRewardChestAd();
    void RequestRewardMiniAd();
    void RequestBannerAd();

    /// The general rewarded advertisement (rVideo) exists and is loaded.
    bool IsRewardedAdLoaded() const;
    /// The chest rewarded advertisement (rVideoChest) exists and is loaded.
    bool IsChestAdLoaded() const;

  private:
    static void SetWatchable(bool watchable);
    /// Wraps a main-thread handler into an SDK callback that hands it over.
    template <class... Args, class F>
    auto HandOver(F handler);
    void TraceRewardedEvents(AdListener& on, bool logLoadFailure);
    void ReleaseAdvertisements();

    AdsSdk* sdk_ = nullptr;
    MainThreadQueue handOver_;
};

}  // namespace dw
