/*
 * Loads and shows five advertisement placements and turns finished rewarded ones into events on
 * the AdRewards channels. Start fetches the SDK and requests each placement; the Request methods
 * attach listeners whose callbacks only post work to handOver_. Update drains that queue on the
 * main thread, where the handlers set earned and closed flags, then publishes a reward once both
 * flags of its placement are set. The flags stay set until a receiver takes the event, so an
 * unclaimed reward is offered again next frame. One instance, held in _instance, survives scene
 * changes; a duplicate stays idle until it is destroyed.
 */
#include "services/Ads.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/screen/ScreenSleep.h"
#include "services/AdRewards.h"

namespace dw {

Ref<Ads> Ads::_instance;

// Static storage lets receivers subscribe whether or not the service object exists yet.
AdChannel<ad::ContinueRewarded> AdRewards::continueRewarded;
AdChannel<ad::ContinueSkipped> AdRewards::continueSkipped;
AdChannel<ad::ChestHourRewarded> AdRewards::chestHour;
AdChannel<ad::MiniGamePlayRewarded> AdRewards::miniGamePlay;
AdChannel<ad::WatchableChanged> AdRewards::watchable;

namespace {

// The service writes its trace at error level under one prefix, so it stands out.
void Trace(const std::string& line) {
    Log::Error("ADD_CALLBACK " + line);
}

}  // namespace

// The returned callback runs on the SDK's thread, so it touches nothing but the queue. Arguments
// are captured by value because the SDK's references need not outlive the callback, while the
// handler runs later, in Update. The handler is copied for each post, so the same event can fire
// repeatedly. Because the return type is deduced, this definition must stay above the Request
// methods that use it.
template <class... Args, class F>
auto Ads::HandOver(F handler) {
    return [this, handler = std::move(handler)](const Args&... args) {
        handOver_.Post([handler, args...] { handler(args...); });
    };
}

// Covers destruction without a prior OnDestroy; after one, the pointers are already empty and
// there is nothing left to free.
Ads::~Ads() {
    ReleaseAdvertisements();
}

// The first instance wins and outlives scene loads. A later copy asks for its own destruction and
// returns before DontDestroyOnLoad; the checks in Start, Update and OnDestroy keep it inert
// meanwhile.
void Ads::Awake() {
    if (_instance && _instance.get() != this) {
        engine().Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

void Ads::Start() {
    if (_instance.get() != this) return;  // a duplicate waiting for its destruction
    gameController = engine().FindWithTag("GameController");
    Sdks* sdks = engine().sdks();
    if (sdks && sdks->screenSleep) sdks->screenSleep->KeepAwake();
    sdk_ = sdks ? sdks->ads : nullptr;
    // With sdk_ null each Request method returns at once and the placements stay empty, which the
    // show methods and the loaded queries accept, so the game runs on without advertisements.
    if (!sdk_) {
        Log::Info("No advertising SDK in this run: no advertisement will load");
        return;
    }
    sdk_->Initialize([] {});
    RequestInterstatial();
    RequestRewardChestAd();
    RequestRewardMiniAd();
    RequestBannerAd();
    RequestRewardAd();
}

void Ads::OnDestroy() {
    // A duplicate must not clear _instance, which belongs to the surviving service.
    if (_instance.get() != this) return;
    ReleaseAdvertisements();
    _instance.reset();
}

void Ads::ReleaseAdvertisements() {
    // Freed first, so no SDK thread is still calling into the hand-over queue.
    interstitial.reset();
    bannerView.reset();
    rVideo.reset();
    rVideoChest.reset();
    rVideoMini.reset();
    // Some queued handlers capture this, so those that have not run yet are dropped here instead
    // of outliving the object.
    handOver_.Clear();
}

void Ads::SetWatchable(bool watchable) {
    AdRewards::watchable.Publish({watchable});
}

// ---------------------------------------------------------------- every frame

void Ads::Update() {
    if (_instance.get() != this) return;
    // Drained before the flags are read, so earned and closed events that arrived since the last
    // frame both count now, in whichever order they were posted.
    handOver_.Drain();

    // Each reward waits for its receiver: the continue for a running level, the chest hour
    // for a toolbox manager, the mini-game for the menu.
    if (rewardEarned && addClosed && AdRewards::continueRewarded.Publish({})) {
        SetWatchable(false);
        rewardEarned = false;
        addClosed = false;
    }
    // Tested after the reward branch, which clears addClosed once the reward is taken, so one
    // closing gives either the reward or the skip. A reward still waiting for a receiver keeps
    // rewardEarned set and therefore does not turn into a skip.
    if (!rewardEarned && addClosed && AdRewards::continueSkipped.Publish({})) addClosed = false;

    if (rewardEarnedChest && addClosedChest && AdRewards::chestHour.Publish({})) {
        rewardEarnedChest = false;
        addClosedChest = false;
    }

    // The index is read when publishing, so the event carries the mini-game last passed to
    // WatchMiniAd.
    if (rewardEarnedMini && addClosedMini && AdRewards::miniGamePlay.Publish({miniGameIndex})) {
        rewardEarnedMini = false;
        addClosedMini = false;
    }
}

// ---------------------------------------------------------------- showing

void Ads::UserChoseToWatchAd() {
    Trace("REWARD SHOW 1");
    if (rVideo && rVideo->IsLoaded()) {
        Trace("REWARD SHOW 2");
        rVideo->Show();
    } else {
        Trace("REWARD SHOW 2.5");
        // Requests only when there is no placement at all; one that exists but is not loaded is
        // left alone, so a load in progress is not restarted. Nothing is shown by this call in
        // either case.
        if (!rVideo) RequestRewardAd();
    }
    Trace("REWARD SHOW 3");
}

void Ads::OnClickReward() {
    UserChoseToWatchAd();
}

void Ads::showInter() {
    Trace("INTER SHOW 1");
    if (interstitial && interstitial->IsLoaded()) {
        Trace("INTER SHOW 2");
        interstitial->Show();
    } else {
        Trace("INTER SHOW 3");
        if (!interstitial) RequestInterstatial();
    }
    Trace("INTER SHOW 4");
}

void Ads::WatchChestAd() {
    if (rVideoChest && rVideoChest->IsLoaded())
        rVideoChest->Show();
    else if (!rVideoChest)
        RequestRewardChestAd();
}

void Ads::WatchMiniAd(int miniGame) {
    // Stored before showing, because the reward is published later, from Update, and needs it
    // then.
    miniGameIndex = miniGame;
    if (rVideoMini && rVideoMini->IsLoaded())
        rVideoMini->Show();
    else if (!rVideoMini)
        RequestRewardMiniAd();
}

void Ads::ShowBanner() {
    if (!bannerView) return;
    // RequestBannerAd creates the banner without loading it; the load happens here, on each show,
    // with the request prepared there.
    bannerView->LoadAd(requestBanner);
    bannerView->Show();
}

void Ads::HideBanner() {
    if (bannerView) bannerView->Hide();
}

bool Ads::IsRewardedAdLoaded() const {
    return rVideo && rVideo->IsLoaded();
}

bool Ads::IsChestAdLoaded() const {
    return rVideoChest && rVideoChest->IsLoaded();
}

// ---------------------------------------------------------------- placements

void Ads::RequestInterstatial() {
    if (!sdk_) return;
    interstitial = sdk_->CreateInterstitial(interID);
    AdListener on;
    on.loaded = HandOver<>([] {
        SetWatchable(true);
        Trace("INTER Ad Loaded");
    });
    on.failedToLoad = HandOver<std::string>([](const std::string& message) {
        SetWatchable(false);
        Trace("INTER Ad failed to Load " + message);
    });
    on.opening = HandOver<AdEventArgs>(
        [](const AdEventArgs& args) { Trace("INTER Ad opened " + args.ToString()); });
    // Destroyed, not reset: the field keeps the spent advertisement, so it is never
    // requested again.
    on.closed = HandOver<AdEventArgs>([this](const AdEventArgs& args) {
        if (interstitial) interstitial->Destroy();
        Trace("INTER Ad closed " + args.ToString());
    });
    on.leavingApplication = HandOver<AdEventArgs>([this](const AdEventArgs& args) {
        if (interstitial) interstitial->Destroy();
        Trace("INTER Leaveing App " + args.ToString());
    });
    // The listener goes in before LoadAd, so an outcome reported at once is not missed. The other
    // placements keep the same order.
    interstitial->SetListener(std::move(on));
    requestInter = AdRequest{};
    interstitial->LoadAd(requestInter);
}

// The events the three rewarded placements log alike.
void Ads::TraceRewardedEvents(AdListener& on, bool logLoadFailure) {
    // With false, failedToLoad is left to the caller: the continue placement installs its own,
    // which also withdraws the watchable state.
    if (logLoadFailure)
        on.failedToLoad = HandOver<std::string>(
            [](const std::string& message) { Trace("REWARD Ad failed to Load " + message); });
    on.opening = HandOver<AdEventArgs>(
        [](const AdEventArgs& args) { Trace("REWARD Ad opened " + args.ToString()); });
    on.failedToShow = HandOver<std::string>(
        [](const std::string& message) { Trace("REWARD Ad failed to show " + message); });
}

void Ads::RequestRewardAd() {
    if (!sdk_) return;
    rVideo = sdk_->CreateRewarded(rewardID);
    AdListener on;
    TraceRewardedEvents(on, false);
    on.loaded = HandOver<>([] { SetWatchable(true); });
    on.failedToLoad = HandOver<std::string>([](const std::string& message) {
        SetWatchable(false);
        Trace("REWARD Ad failed to Load " + message);
    });
    // Only noted here. Update waits for the closing as well, so the level does not resume while
    // the advertisement is still on screen.
    on.earnedReward = HandOver<Reward>([this](const Reward& reward) {
        rewardEarned = true;
        Trace("REWARD Ad reward earned " + reward.ToString());
    });
    // An advertisement closed early sets addClosed alone, which Update turns into the skip event.
    on.closed = HandOver<AdEventArgs>([this](const AdEventArgs& args) {
        addClosed = true;
        SetWatchable(false);
        Trace("REWARD Ad closed " + args.ToString());
    });
    rVideo->SetListener(std::move(on));
    requestReward = AdRequest{};
    rVideo->LoadAd(requestReward);
}

// Publishes no watchable change, unlike the continue placement; whether this one is ready is asked
// through IsChestAdLoaded.
void Ads::RequestRewardChestAd() {
    if (!sdk_) return;
    rVideoChest = sdk_->CreateRewarded(rewardChestID);
    AdListener on;
    TraceRewardedEvents(on, true);
    on.earnedReward = HandOver<Reward>([this](const Reward& reward) {
        rewardEarnedChest = true;
        Trace("REWARD Ad reward earned " + reward.ToString());
    });
    on.closed = HandOver<AdEventArgs>([this](const AdEventArgs& args) {
        addClosedChest = true;
        Trace("REWARD Ad closed " + args.ToString());
    });
    rVideoChest->SetListener(std::move(on));
    requestRewardChest = AdRequest{};
    rVideoChest->LoadAd(requestRewardChest);
}

void Ads::RequestRewardMiniAd() {
    if (!sdk_) return;
    rVideoMini = sdk_->CreateRewarded(rewardMiniID);
    AdListener on;
    TraceRewardedEvents(on, false);
    on.earnedReward = HandOver<Reward>([this](const Reward& reward) {
        rewardEarnedMini = true;
        Trace("REWARD Ad reward earned " + reward.ToString());
    });
    on.closed = HandOver<AdEventArgs>([this](const AdEventArgs& args) {
        addClosedMini = true;
        Trace("REWARD Ad closed " + args.ToString());
    });
    rVideoMini->SetListener(std::move(on));
    requestRewardMini = AdRequest{};
    rVideoMini->LoadAd(requestRewardMini);
}

// The banner grants nothing, so its handlers only log and touch no flags.
void Ads::RequestBannerAd() {
    if (!sdk_) return;
    bannerView = sdk_->CreateBanner(bannerID, AdSize::Banner, AdPosition::Bottom);
    AdListener on;
    on.loaded = HandOver<>([] { Log::Info("HandleAdLoaded event received"); });
    on.failedToLoad = HandOver<std::string>([](const std::string& message) {
        Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    });
    on.opening = HandOver<AdEventArgs>(
        [](const AdEventArgs&) { Log::Info("HandleAdOpened event received"); });
    on.closed = HandOver<AdEventArgs>(
        [](const AdEventArgs&) { Log::Info("HandleAdClosed event received"); });
    on.leavingApplication = HandOver<AdEventArgs>(
        [](const AdEventArgs&) { Log::Info("HandleAdLeavingApplication event received"); });
    bannerView->SetListener(std::move(on));
    requestBanner = AdRequest{};
}

}  // namespace dw
