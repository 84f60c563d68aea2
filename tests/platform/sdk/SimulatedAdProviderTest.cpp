/*
 * Checks the simulated ad provider on a clock that moves only when a test calls Advance or, in the
 * last test, when engine frames run. Loads, countdowns and closes are timed on that clock, and
 * their events are raised on the provider's worker thread. Events supplies the listener and
 * records what arrives; Take hands the record over and empties it, so an expectation covers only
 * what came since the previous Take. Advance(0.0) lets events that need no time arrive before the
 * test looks. The overlay state is read directly from the provider.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EngineHarness.h"
#include "platform/sdk/ads/SimulatedAdProvider.h"

namespace dw {
namespace {

// Every event of one advertisement, with the thread it came on.
struct Events {
    std::mutex mutex;
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;

    // Runs on the provider's worker while Take runs on the test's thread, hence the lock in both.
    void Add(std::string e) {
        std::lock_guard lock(mutex);
        seen.push_back(std::move(e));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        auto out = std::move(seen);
        // A moved-from vector has no promised content, so it is cleared explicitly. The thread
        // list is not reset and keeps growing.
        seen.clear();
        return out;
    }
    // The handlers hold a plain pointer to this object, so it has to outlive the ad. The tests
    // declare it before the ad, which is then destroyed first.
    AdListener Listener() {
        AdListener l;
        l.loaded = [this] { Add("loaded"); };
        l.failedToLoad = [this](const std::string& m) { Add("failedToLoad " + m); };
        l.opening = [this](const AdEventArgs& a) { Add("opening " + a.ToString()); };
        l.failedToShow = [this](const std::string& m) { Add("failedToShow " + m); };
        l.earnedReward = [this](const Reward& r) { Add("earned " + r.ToString()); };
        l.closed = [this](const AdEventArgs&) { Add("closed"); };
        l.leavingApplication = [this](const AdEventArgs&) { Add("leaving"); };
        return l;
    }
};

using Seen = std::vector<std::string>;

// `ad`, listened to by `ev`, once loaded (loading takes the quick settings' second).
template <class Ad>
Ad Loaded(SimulatedAdProvider& sdk, Events& ev, Ad ad) {
    // Set before loading, so that the "loaded" event is recorded too; a test that does not want it
    // calls Take first.
    ad->SetListener(ev.Listener());
    ad->LoadAd({});
    sdk.Advance(1.0);
    return ad;
}

// With these times an untouched rewarded ad loads 1 second after LoadAd, earns 5 seconds after
// Show and closes at 6. Refilling after a show is left at its default, which the early close test
// depends on.
AdSettings Quick() {
    AdSettings s;
    s.loadDelay = 1.0;
    s.showDuration = 5.0;
    s.autoCloseDelay = 1.0;
    return s;
}

TEST(SimulatedAdProvider, LoadCompletesAfterTheDelayOnTheWorkerThread) {
    SimulatedAdProvider sdk(Quick());
    Events ev;
    auto ad = sdk.CreateRewarded("u1");
    ad->SetListener(ev.Listener());
    ad->LoadAd({});
    // Just short of the 1 second delay; the 0.01 that follows reaches it.
    sdk.Advance(0.99);
    EXPECT_TRUE(ev.Take().empty());
    EXPECT_FALSE(ad->IsLoaded());
    sdk.Advance(0.01);
    EXPECT_EQ(ev.Take(), Seen{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
    ASSERT_EQ(ev.threads.size(), 1u);
    EXPECT_EQ(ev.threads[0], sdk.workerId());
    EXPECT_NE(sdk.workerId(), std::this_thread::get_id());
}

TEST(SimulatedAdProvider, FillRateDecidesLoads) {
    struct Case {
        double fill;
        int loadedOf20;
    };
    // Rates of 0 and 1 leave nothing to chance, so the counts are exact for whatever seed is in
    // use.
    for (Case c : {Case{0.0, 0}, Case{1.0, 20}}) {
        AdSettings s = Quick();
        s.fillRate = c.fill;
        SimulatedAdProvider sdk(s);
        Events ev;
        std::vector<std::unique_ptr<InterstitialAd>> ads;
        for (int i = 0; i < 20; ++i) {
            ads.push_back(sdk.CreateInterstitial("u" + std::to_string(i)));
            ads.back()->SetListener(ev.Listener());
            ads.back()->LoadAd({});
        }
        sdk.Advance(1.0);
        const Seen seen = ev.Take();
        // Each load must end in exactly one event, either loaded or failed.
        ASSERT_EQ(seen.size(), 20u);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "loaded"), c.loadedOf20) << c.fill;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "failedToLoad No fill"), 20 - c.loadedOf20);
    }
    // A partial rate is repeatable for a seed.
    auto draw = [](std::uint32_t seed) {
        AdSettings s = Quick();
        s.fillRate = 0.5;
        s.seed = seed;
        SimulatedAdProvider sdk(s);
        std::vector<std::unique_ptr<RewardedAd>> ads;
        for (int i = 0; i < 32; ++i) {
            ads.push_back(sdk.CreateRewarded("u"));
            ads.back()->LoadAd({});
        }
        sdk.Advance(1.0);
        std::string pattern;
        // Turns the 32 outcomes into a string of ones and zeros, so that two runs can be compared
        // as a whole.
        for (auto& ad : ads) pattern += ad->IsLoaded() ? '1' : '0';
        return pattern;
    };
    EXPECT_EQ(draw(7), draw(7));
    // Finding both characters shows that a rate of 0.5 mixes outcomes, which equal strings alone
    // would not prove.
    EXPECT_NE(draw(7).find('1'), std::string::npos);
    EXPECT_NE(draw(7).find('0'), std::string::npos);
}

TEST(SimulatedAdProvider, RewardedShowCountsDownRewardsThenClosesItself) {
    AdSettings s = Quick();
    // Without a refill the ad has to stay unloaded after it closes, which the last lines check.
    s.refillAfterShow = false;
    SimulatedAdProvider sdk(s);
    Events ev;
    auto ad = Loaded(sdk, ev, sdk.CreateRewarded("u1"));
    ev.Take();

    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());  // used up
    AdOverlayState o = sdk.overlay();
    EXPECT_TRUE(o.visible);
    EXPECT_TRUE(o.rewarded);
    EXPECT_EQ(o.adUnitId, "u1");
    EXPECT_DOUBLE_EQ(o.secondsLeft, 5.0);
    sdk.Advance(2.0);
    EXPECT_EQ(ev.Take(), Seen{"opening AdEventArgs(u1)"});
    EXPECT_DOUBLE_EQ(sdk.overlay().secondsLeft, 3.0);
    // The countdown reaches zero and the reward comes, but the ad stays up for the auto-close
    // delay of another second.
    sdk.Advance(3.0);
    EXPECT_EQ(ev.Take(), Seen{"earned Reward(reward, 1)"});
    EXPECT_TRUE(sdk.overlay().countdownOver);
    EXPECT_TRUE(sdk.overlay().visible);
    sdk.Advance(1.0);
    EXPECT_EQ(ev.Take(), Seen{"closed"});
    EXPECT_FALSE(sdk.overlay().visible);
    // Ten seconds is far beyond the 1 second load delay, so a refill would have finished by now.
    sdk.Advance(10.0);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(ev.Take().empty());
}

TEST(SimulatedAdProvider, ClosingBeforeTheCountdownEndsEarnsNothing) {
    SimulatedAdProvider sdk(Quick());
    Events ev;
    auto ad = Loaded(sdk, ev, sdk.CreateRewarded("u1"));
    ad->Show();
    sdk.Advance(4.9);
    sdk.CloseAdvertisement();
    EXPECT_FALSE(sdk.overlay().visible);
    // Goes on to 5.4 seconds after Show, past the moment at which the reward would have been
    // earned.
    sdk.Advance(0.5);
    EXPECT_EQ(ev.Take(), (Seen{"loaded", "opening AdEventArgs(u1)", "closed"}));
    // The refill takes the usual 1 second load delay from the close: 0.5 seconds were not enough,
    // 1.5 are.
    sdk.Advance(1.0);  // refilled after the close
    EXPECT_EQ(ev.Take(), Seen{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
}

TEST(SimulatedAdProvider, WithoutAutoCloseTheAdvertisementWaitsForThePlayer) {
    AdSettings s = Quick();
    s.autoCloseDelay = -1.0;
    SimulatedAdProvider sdk(s);
    Events ev;
    auto ad = Loaded(sdk, ev, sdk.CreateInterstitial("i"));
    ad->Show();
    sdk.Advance(60.0);
    EXPECT_TRUE(sdk.overlay().visible);
    EXPECT_FALSE(sdk.overlay().rewarded);
    // The time left stops at zero and does not go negative, although 60 seconds have passed on a 5
    // second countdown.
    EXPECT_EQ(sdk.overlay().secondsLeft, 0.0);
    // A click reports that the player is leaving but does not close the ad.
    sdk.ClickAdvertisement();
    sdk.Advance(0.0);
    EXPECT_EQ(ev.Take(), (Seen{"loaded", "opening AdEventArgs(i)", "leaving"}));
    sdk.CloseAdvertisement();
    sdk.Advance(0.0);
    EXPECT_EQ(ev.Take(), Seen{"closed"});
}

TEST(SimulatedAdProvider, ShowRefusals) {
    SimulatedAdProvider sdk(Quick());
    Events a, b;
    auto first = sdk.CreateRewarded("a");
    auto second = sdk.CreateRewarded("b");
    first->SetListener(a.Listener());
    second->SetListener(b.Listener());
    second->Show();  // not loaded
    sdk.Advance(0.0);
    EXPECT_EQ(b.Take(), Seen{"failedToShow The advertisement is not ready"});
    first->LoadAd({});
    second->LoadAd({});
    sdk.Advance(1.0);
    first->Show();
    second->Show();  // the first is on screen
    sdk.Advance(0.0);
    EXPECT_EQ(b.Take(), (Seen{"loaded", "failedToShow Another advertisement is on screen"}));
    // A refused show does not use the ad up, so it can still be shown later.
    EXPECT_TRUE(second->IsLoaded());
}

TEST(SimulatedAdProvider, DestroyedInterstitialRaisesNothingAndLeavesTheScreen) {
    SimulatedAdProvider sdk(Quick());
    Events ev;
    auto ad = Loaded(sdk, ev, sdk.CreateInterstitial("i"));
    ad->Show();
    sdk.Advance(0.0);
    ev.Take();
    ad->Destroy();
    EXPECT_FALSE(sdk.overlay().visible);
    EXPECT_FALSE(ad->IsLoaded());
    // A destroyed ad ignores these calls without a word; not even failedToShow is raised.
    ad->LoadAd({});
    ad->Show();
    // Long enough for a load, a whole countdown and the auto-close to have run.
    sdk.Advance(20.0);
    EXPECT_TRUE(ev.Take().empty());
}

TEST(SimulatedAdProvider, NoHandlerRunsOnceTheObjectIsFreed) {
    SimulatedAdProvider sdk(Quick());
    // The handlers share ownership of the counter, so it would still be valid if one ran after the
    // ad was freed. It is atomic because handlers run on the worker.
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto ad = sdk.CreateRewarded("u");
    AdListener l;
    l.loaded = [calls] { ++*calls; };
    l.failedToLoad = [calls](const std::string&) { ++*calls; };
    ad->SetListener(l);
    ad->LoadAd({});
    // Frees the ad while its load is still waiting for the 1 second delay.
    ad.reset();
    sdk.Advance(5.0);
    EXPECT_EQ(*calls, 0);
}

TEST(SimulatedAdProvider, BannerShowsWhenLoadedUnlessHiddenAndReportsTaps) {
    SimulatedAdProvider sdk(Quick());
    Events ev;
    auto banner = sdk.CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
    banner->SetListener(ev.Listener());
    banner->LoadAd({});
    banner->Show();
    EXPECT_FALSE(sdk.overlay().bannerVisible);  // not loaded yet
    sdk.Advance(1.0);
    AdOverlayState o = sdk.overlay();
    EXPECT_TRUE(o.bannerVisible);
    EXPECT_EQ(o.bannerUnitId, "b");
    EXPECT_EQ(o.bannerPosition, AdPosition::Bottom);
    // This flag is for full-screen ads; a banner does not set it.
    EXPECT_FALSE(o.visible);
    sdk.ClickBanner();
    sdk.Advance(0.0);
    EXPECT_EQ(ev.Take(), (Seen{"loaded", "opening AdEventArgs(b)", "leaving", "closed"}));
    banner->Hide();
    EXPECT_FALSE(sdk.overlay().bannerVisible);
    // The hidden banner is still loaded, but a click on it raises nothing.
    sdk.ClickBanner();
    sdk.Advance(0.0);
    EXPECT_TRUE(ev.Take().empty());
}

TEST(SimulatedAdProvider, FramesMoveItsTimeByTheRealFrameTime) {
    SimulatedAdProvider sdk(Quick());
    test::EngineHarness h;
    h.engine->AddSystem(&sdk);
    Events ev;
    auto ad = sdk.CreateRewarded("u");
    ad->SetListener(ev.Listener());
    ad->LoadAd({});
    h.engine->SetTimeScale(0.f);  // a frozen level does not stop the advertisement
    // At 60 frames a second 59 frames fall just short of the 1 second load, and 61 pass it with
    // room for rounding.
    h.Frames(59);
    EXPECT_TRUE(ev.Take().empty());
    h.Frames(2);
    EXPECT_EQ(ev.Take(), Seen{"loaded"});
    h.engine->RemoveSystem(&sdk);
}

}  // namespace
}  // namespace dw
