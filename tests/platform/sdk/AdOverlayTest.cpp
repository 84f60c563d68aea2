/*
 * Drives the advertisement overlay through real engine frames, with a game button beneath it, and
 * checks what a player sees and can click. OverlayRun owns the provider, the engine, the interface
 * and one rewarded ad that is loaded while it is built. A test shows the ad, runs frames so that
 * the overlay can follow the provider, then taps through UiSystem. Events are raised on the
 * provider's worker, so frames are run before the list of events is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineHarness.h"
#include "platform/sdk/ads/AdOverlay.h"
#include "platform/sdk/ads/SimulatedAdProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace dw {
namespace {

// A game screen under the overlay: one big button that counts its clicks.
struct OverlayRun {
    OverlayRun() {
        SceneTable table;
        table.Add("Game", [this](Scene& s) {
            SceneObject& canvas = ui::MakeCanvas(s, "Canvas").gameObject();
            ui::Button& b = ui::MakeButton(canvas, "Play", "PLAY",
                                           {{0.5f, 0.5f}, {0.f, 0.f}, {1280.f, 720.f}}, {});
            b.onClick.AddListener([this] { ++gameClicks; });
        });
        h = std::make_unique<test::EngineHarness>(std::move(table));
        h->engine->AddSystem(&provider);
        ui = std::make_unique<ui::UiSystem>(*h->engine);
        overlay = &AdOverlay::Build(*h->engine, provider);
        h->engine->LoadSceneNow(0);
        h->Frames(1);
        ad = provider.CreateRewarded("reward");
        AdListener l;
        l.earnedReward = [this](const Reward&) { events.push_back("earned"); };
        l.closed = [this](const AdEventArgs&) { events.push_back("closed"); };
        l.leavingApplication = [this](const AdEventArgs&) { events.push_back("leaving"); };
        ad->SetListener(l);
        ad->LoadAd({});
        // The load has to finish within this second, because the tests call Show straight
        // afterwards.
        h->RunFor(1.0);
    }
    // The ad must go before the members do: events is declared after ad, so it would otherwise be
    // destroyed first, while the ad's handlers still push into it.
    ~OverlayRun() {
        ad.reset();
        ui.reset();
        h->engine->RemoveSystem(&provider);
    }
    bool Shown(const char* path) { return h->engine->FindPath(path) != nullptr; }

    // The negative delay turns self-closing off, so the ad stays up until a test clicks Close.
    SimulatedAdProvider provider{AdSettings{.autoCloseDelay = -1.0}};
    std::unique_ptr<test::EngineHarness> h;
    std::unique_ptr<ui::UiSystem> ui;
    AdOverlay* overlay = nullptr;
    std::unique_ptr<RewardedAd> ad;
    std::vector<std::string> events;  // raised on the worker, read after frames
    int gameClicks = 0;
};

TEST(AdOverlay, ShowsTheCountdownBlocksTheGameAndClosesFromItsControl) {
    OverlayRun run;
    ASSERT_TRUE(run.ad->IsLoaded());
    EXPECT_FALSE(run.Shown("AdOverlay/Advertisement"));
    run.ad->Show();
    run.h->Frames(1);
    ASSERT_TRUE(run.Shown("AdOverlay/Advertisement"));
    EXPECT_EQ(run.overlay->countdown->text(), "Reward in 5");
    run.h->RunFor(2.5);
    // About 2.5 of the 5 seconds are left and the label reads 3, so a part second counts as a
    // whole one.
    EXPECT_EQ(run.overlay->countdown->text(), "Reward in 3");

    run.ui->Tap(640.f, 360.f);  // the game's button lies under the backdrop
    run.h->Frames(2);
    EXPECT_EQ(run.gameClicks, 0);

    run.h->RunFor(3.0);
    EXPECT_EQ(run.overlay->countdown->text(), "Reward earned");
    EXPECT_EQ(run.events, std::vector<std::string>{"earned"});
    ASSERT_TRUE(run.ui->ClickAt("AdOverlay/Advertisement/Close"));
    run.h->Frames(2);
    EXPECT_FALSE(run.Shown("AdOverlay/Advertisement"));
    EXPECT_EQ(run.events, (std::vector<std::string>{"earned", "closed"}));

    // The same tap now reaches the game, which shows that the overlay caused the zero above.
    run.ui->Tap(640.f, 360.f);
    run.h->Frames(1);
    EXPECT_EQ(run.gameClicks, 1);
}

TEST(AdOverlay, InstallLeavesTheApplicationAndEarlyCloseEarnsNothing) {
    OverlayRun run;
    run.ad->Show();
    run.h->Frames(1);
    ASSERT_TRUE(run.ui->ClickAt("AdOverlay/Advertisement/Card/Install"));
    run.h->Frames(1);
    ASSERT_TRUE(run.ui->ClickAt("AdOverlay/Advertisement/Close"));
    // Runs well past the 5 second countdown, so a reward still pending after the close would show
    // up in events.
    run.h->RunFor(10.0);
    EXPECT_EQ(run.events, (std::vector<std::string>{"leaving", "closed"}));
}

TEST(AdOverlay, BannerStripFollowsTheBanner) {
    OverlayRun run;
    auto banner = run.provider.CreateBanner("banner", AdSize::Banner, AdPosition::Bottom);
    int taps = 0;
    AdListener l;
    l.opening = [&](const AdEventArgs&) { ++taps; };
    banner->SetListener(l);
    banner->LoadAd({});
    // Slightly longer than the second that was enough for the rewarded ad, leaving frames for the
    // strip to appear.
    run.h->RunFor(1.1);
    ASSERT_TRUE(run.Shown("AdOverlay/Banner"));
    ASSERT_TRUE(run.ui->ClickAt("AdOverlay/Banner"));
    run.h->Frames(2);
    EXPECT_EQ(taps, 1);
    banner->Hide();
    run.h->Frames(1);
    EXPECT_FALSE(run.Shown("AdOverlay/Banner"));
    // The listener refers to the local taps, so the banner is freed while taps still exists.
    banner.reset();
}

}  // namespace
}  // namespace dw
