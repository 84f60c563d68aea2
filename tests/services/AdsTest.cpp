/*
 * Follows advertisement events from the SDK into the game. Fire raises one on the SDK's worker
 * thread, and a later frame handles it on the main thread, where the service logs, sets flags and
 * passes a reward to the running level, the toolbox slot or the chosen daily challenge. A reward
 * needs both an earned and a closed event, whose flags wait in the service. So a test fires, runs
 * frames and then looks; a check before the frame shows that nothing happened early. The last
 * tests use the simulated provider, whose events come from elapsed time.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AdsFixture.h"

namespace dw::test {
namespace {

using Lines = std::vector<std::string>;

TEST(Ads, StartsOnceCreatesEveryPlacementInOrderAndSurvivesSceneLoads) {
    AdsRun run;
    run.StartInMenu();
    EXPECT_EQ(run.scripted.initializeCalls(), 1);
    EXPECT_TRUE(run.screen.keepAwake());
    EXPECT_EQ(run.scripted.created(), (Lines{kInter, kChest, kMini, kBanner, kReward}));
    // The four placements other than the banner are requested once at the start, each with a
    // default request.
    for (const char* unit : {kInter, kChest, kMini, kReward}) {
        const auto rec = run.scripted.record(unit);
        EXPECT_EQ(rec.loads, 1) << unit;
        EXPECT_EQ(rec.requests, std::vector<AdRequest>{AdRequest{}}) << unit;
    }
    const auto banner = run.scripted.record(kBanner);
    EXPECT_EQ(banner.kind, ScriptedAdSdk::Kind::Banner);
    EXPECT_EQ(banner.position, AdPosition::Bottom);
    EXPECT_EQ(banner.loads, 0);              // only ShowBanner loads it
    EXPECT_EQ(banner.hides, 1);              // the menu hides it at start
    EXPECT_FALSE(run.ads().gameController);  // the menu has no game controller

    Ads* first = &run.ads();
    run.EnterLevel();
    run.engine->LoadScene(kMenu);  // the menu brings a second copy of the service
    // LoadScene switches at the end of a frame, so the first of these only brings the menu in; the
    // others run it and let the second copy go.
    run.Frames(3);
    EXPECT_EQ(&run.ads(), first);
    // Counts over the engine's objects, since a second service left alive would not show through
    // Ads::_instance.
    int services = 0;
    run.engine->ForEachObject(
        [&](SceneObject& o) { services += o.GetComponent<Ads>() != nullptr; });
    EXPECT_EQ(services, 1);
    EXPECT_EQ(run.scripted.initializeCalls(), 1);
    EXPECT_EQ(run.scripted.created().size(), 5u);
    // The second visit to the menu hides the banner again, and it is the first service's banner,
    // as no new one was created.
    EXPECT_EQ(run.scripted.record(kBanner).hides, 2);
}

// The continue offer, watched to the end, in a level loaded after the service started:
// nothing happens until the advertisement has closed, then the run continues.
TEST(Ads, ContinueRewardReachesLaterLevelOnlyOnceClosedAndOnTheMainThread) {
    ThreadLogSink log;
    AdsRun run;
    run.StartInMenu();
    run.EnterLevel();
    ASSERT_NE(LevelController::_instance.get(), nullptr);

    run.scripted.Fire(kReward, AdEvent::Loaded);
    EXPECT_FALSE(run.level().watchable);  // handed over, not yet run
    run.Frames();
    EXPECT_TRUE(run.level().watchable);

    // The checkpoint at (40, 5) is where the car has to stand again after the reward.
    run.CrashAfterCheckpoint({40.f, 5.f});
    LevelController& level = run.level();
    ASSERT_TRUE(run.Shown(level.watchAdPanel));
    level.AdWatchAndRetry();
    EXPECT_EQ(run.scripted.record(kReward).shows, 1);

    run.scripted.Fire(kReward, AdEvent::Opening);
    run.scripted.Fire(kReward, AdEvent::EarnedReward);
    // Three frames give an early delivery ample chance: the earned flag alone must not continue
    // the run.
    run.Frames(3);
    EXPECT_TRUE(run.ads().rewardEarned);
    EXPECT_TRUE(run.Shown(level.watchAdPanel));  // not before the close
    EXPECT_FALSE(level.player->activeSelf());

    run.scripted.Fire(kReward, AdEvent::Closed);
    run.Frames();
    EXPECT_FALSE(run.Shown(level.watchAdPanel));
    EXPECT_FALSE(run.Shown(level.gameOverPanel));
    EXPECT_TRUE(level.player->activeSelf());
    EXPECT_EQ(level.player->position().xy(), (Vec2{40.f, 5.f}));
    EXPECT_EQ(run.engine->timeScale(), 1.f);
    // The advertisement is spent, so the level may not offer it again. Both flags are cleared too,
    // or the next reward could be delivered on half of its events.
    EXPECT_FALSE(level.watchable);
    EXPECT_FALSE(run.ads().rewardEarned);
    EXPECT_FALSE(run.ads().addClosed);

    // The three SHOW lines come from the show call itself. Loading is absent because this
    // placement writes no line for it.
    EXPECT_EQ(log.Texts(), (Lines{"ADD_CALLBACK REWARD SHOW 1", "ADD_CALLBACK REWARD SHOW 2",
                                  "ADD_CALLBACK REWARD SHOW 3",
                                  "ADD_CALLBACK REWARD Ad opened AdEventArgs(unit-reward)",
                                  "ADD_CALLBACK REWARD Ad reward earned Reward(reward, 1)",
                                  "ADD_CALLBACK REWARD Ad closed AdEventArgs(unit-reward)"}));
    const auto main = std::this_thread::get_id();
    // Without two different threads the check below would prove nothing.
    ASSERT_NE(run.scripted.workerId(), main);
    for (const auto& line : log.Lines())
        if (line.text.rfind("ADD_CALLBACK", 0) == 0) {
            EXPECT_EQ(line.thread, main) << line.text;
            EXPECT_EQ(line.level, LogLevel::Error) << line.text;
        }
}

TEST(Ads, ClosedWithoutRewardShowsGameOverAndALateRewardContinuesAtTheNextClose) {
    AdsRun run;
    run.StartInMenu();
    run.EnterLevel();
    run.scripted.Fire(kReward, AdEvent::Loaded);
    run.Frames();
    run.CrashAfterCheckpoint();
    LevelController& level = run.level();
    level.AdWatchAndRetry();

    // A close without an earned reward ends the offer. Its flag is cleared at once, so a reward
    // that arrives afterwards finds no close to pair with.
    run.scripted.Fire(kReward, AdEvent::Closed);
    run.Frames();
    EXPECT_FALSE(run.Shown(level.watchAdPanel));
    EXPECT_TRUE(run.Shown(level.gameOverPanel));
    EXPECT_FALSE(level.player->activeSelf());
    EXPECT_FALSE(run.ads().addClosed);

    run.scripted.Fire(kReward, AdEvent::EarnedReward);  // too late for that close
    run.Frames(3);
    EXPECT_TRUE(run.ads().rewardEarned);
    EXPECT_TRUE(run.Shown(level.gameOverPanel));

    // The earned flag is still set from the late event, so this close completes the pair although
    // nothing new was earned.
    run.scripted.Fire(kReward, AdEvent::Closed);
    run.Frames();
    EXPECT_TRUE(level.player->activeSelf());
    EXPECT_FALSE(run.Shown(level.gameOverPanel));
    EXPECT_FALSE(run.ads().rewardEarned);
}

TEST(Ads, GeneralRewardWaitsWhileNoLevelRuns) {
    AdsRun run;
    run.StartInMenu();
    // Both events are in, but there is no level to continue, so the flags stay set and the reward
    // is kept.
    run.scripted.Fire(kReward, AdEvent::EarnedReward);
    run.scripted.Fire(kReward, AdEvent::Closed);
    run.Frames(2);
    EXPECT_TRUE(run.ads().rewardEarned);
    EXPECT_TRUE(run.ads().addClosed);
}

TEST(Ads, WatchableFollowsLoadAndCloseEventsOfTheRunningLevel) {
    struct Case {
        const char* unit;
        AdEvent event;
        bool before;
        bool after;
    };
    // Where the two values differ, the case cannot pass by ignoring the event; where they are
    // equal, the placement must leave the flag alone. The interstitial switches the flag just as
    // the rewarded placement does.
    const Case cases[] = {
        {kInter, AdEvent::Loaded, false, true},     {kInter, AdEvent::FailedToLoad, true, false},
        {kReward, AdEvent::Loaded, false, true},    {kReward, AdEvent::FailedToLoad, true, false},
        {kReward, AdEvent::Closed, true, false},    {kChest, AdEvent::Loaded, false, false},
        {kMini, AdEvent::FailedToLoad, true, true},
    };
    for (const Case& c : cases) {
        AdsRun run;
        run.StartInMenu();
        run.EnterLevel();
        run.level().watchable = c.before;
        run.scripted.Fire(c.unit, c.event, "no fill");
        run.Frames();
        EXPECT_EQ(run.level().watchable, c.after) << c.unit << " " << static_cast<int>(c.event);
    }
}

TEST(Ads, EveryEventWritesItsLine) {
    struct Case {
        const char* unit;
        AdEvent event;
        const char* line;  // empty: writes nothing
        LogLevel level;
    };
    const LogLevel E = LogLevel::Error, I = LogLevel::Info;
    // The message given to Fire appears in the failure lines, while most opening and closing lines
    // carry the unit's name. Chest and mini-game placements log under REWARD too, and the banner's
    // lines are the ones at Info level.
    const Case cases[] = {
        {kInter, AdEvent::Loaded, "ADD_CALLBACK INTER Ad Loaded", E},
        {kInter, AdEvent::FailedToLoad, "ADD_CALLBACK INTER Ad failed to Load boom", E},
        {kInter, AdEvent::Opening, "ADD_CALLBACK INTER Ad opened AdEventArgs(unit-inter)", E},
        {kInter, AdEvent::Closed, "ADD_CALLBACK INTER Ad closed AdEventArgs(unit-inter)", E},
        {kInter, AdEvent::LeavingApplication,
         "ADD_CALLBACK INTER Leaveing App AdEventArgs(unit-inter)", E},
        {kReward, AdEvent::Loaded, "", E},
        {kReward, AdEvent::FailedToLoad, "ADD_CALLBACK REWARD Ad failed to Load boom", E},
        {kReward, AdEvent::FailedToShow, "ADD_CALLBACK REWARD Ad failed to show boom", E},
        {kChest, AdEvent::Loaded, "", E},
        {kChest, AdEvent::FailedToLoad, "ADD_CALLBACK REWARD Ad failed to Load boom", E},
        {kChest, AdEvent::Opening, "ADD_CALLBACK REWARD Ad opened AdEventArgs(unit-chest)", E},
        {kChest, AdEvent::FailedToShow, "ADD_CALLBACK REWARD Ad failed to show boom", E},
        {kChest, AdEvent::EarnedReward, "ADD_CALLBACK REWARD Ad reward earned Reward(reward, 1)",
         E},
        {kChest, AdEvent::Closed, "ADD_CALLBACK REWARD Ad closed AdEventArgs(unit-chest)", E},
        {kMini, AdEvent::Loaded, "", E},
        {kMini, AdEvent::FailedToLoad, "", E},
        {kMini, AdEvent::Opening, "ADD_CALLBACK REWARD Ad opened AdEventArgs(unit-mini)", E},
        {kMini, AdEvent::FailedToShow, "ADD_CALLBACK REWARD Ad failed to show boom", E},
        {kMini, AdEvent::Closed, "ADD_CALLBACK REWARD Ad closed AdEventArgs(unit-mini)", E},
        {kBanner, AdEvent::Loaded, "HandleAdLoaded event received", I},
        {kBanner, AdEvent::FailedToLoad,
         "HandleFailedToReceiveAd event received with message: boom", I},
        {kBanner, AdEvent::Opening, "HandleAdOpened event received", I},
        {kBanner, AdEvent::Closed, "HandleAdClosed event received", I},
        {kBanner, AdEvent::LeavingApplication, "HandleAdLeavingApplication event received", I},
    };
    for (const Case& c : cases) {
        AdsRun run;
        run.StartInMenu();
        // Registered after the start, so lines written while starting are not counted.
        ThreadLogSink log;
        run.scripted.Fire(c.unit, c.event, "boom");
        EXPECT_TRUE(log.Lines().empty()) << c.line;  // nothing on the SDK thread
        run.Frames();
        const auto lines = log.Lines();
        if (std::string(c.line).empty()) {
            EXPECT_TRUE(lines.empty()) << c.unit << " " << static_cast<int>(c.event);
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0].text, c.line);
        EXPECT_EQ(lines[0].level, c.level) << c.line;
    }
}

TEST(Ads, InterstitialIsDestroyedWhenClosedOrLeftAndNeverRequestedAgain) {
    for (AdEvent end : {AdEvent::Closed, AdEvent::LeavingApplication}) {
        ThreadLogSink log;
        AdsRun run;
        run.StartInMenu();
        run.scripted.Fire(kInter, AdEvent::Loaded);
        run.Frames();
        // Drops the loaded line, which has the same prefix, so that the show lines can be compared
        // exactly.
        log.Clear();
        run.ads().showInter();
        EXPECT_EQ(log.Texts(), (Lines{"ADD_CALLBACK INTER SHOW 1", "ADD_CALLBACK INTER SHOW 2",
                                      "ADD_CALLBACK INTER SHOW 4"}));
        run.scripted.Fire(kInter, end);
        run.Frames();
        EXPECT_EQ(run.scripted.record(kInter).destroys, 1);
        EXPECT_NE(run.ads().interstitial, nullptr);  // the field keeps the spent one

        log.Clear();
        run.ads().showInter();
        EXPECT_EQ(log.Texts(), (Lines{"ADD_CALLBACK INTER SHOW 1", "ADD_CALLBACK INTER SHOW 3",
                                      "ADD_CALLBACK INTER SHOW 4"}));
        // These counts still stand at one after the second call: the destroyed advertisement is
        // neither shown, replaced nor loaded again.
        EXPECT_EQ(run.scripted.record(kInter).shows, 1);
        EXPECT_EQ(run.scripted.objectCount(kInter), 1);
        EXPECT_EQ(run.scripted.record(kInter).loads, 1);
    }
}

TEST(Ads, ShowBeforeLoadingLogsTheNotLoadedLinesAndRequestsNothing) {
    ThreadLogSink log;
    AdsRun run;
    run.StartInMenu();
    run.ads().showInter();
    run.ads().UserChoseToWatchAd();
    run.ads().WatchChestAd();
    run.ads().WatchMiniAd(3);
    // Six lines for four calls: the chest and mini-game calls write nothing under this prefix when
    // their advertisement is not loaded.
    EXPECT_EQ(log.Texts(), (Lines{"ADD_CALLBACK INTER SHOW 1", "ADD_CALLBACK INTER SHOW 3",
                                  "ADD_CALLBACK INTER SHOW 4", "ADD_CALLBACK REWARD SHOW 1",
                                  "ADD_CALLBACK REWARD SHOW 2.5", "ADD_CALLBACK REWARD SHOW 3"}));
    EXPECT_EQ(run.ads().miniGameIndex, 3);
    EXPECT_EQ(run.scripted.created().size(), 5u);
    for (const char* unit : {kInter, kReward, kChest, kMini}) {
        EXPECT_EQ(run.scripted.record(unit).shows, 0) << unit;
        EXPECT_EQ(run.scripted.record(unit).loads, 1) << unit;
    }
}

// After a show the service keeps the same object: later shows depend only on whether
// the SDK reports that object loaded, and nothing is loaded again.
TEST(Ads, NoPlacementIsReloadedAfterItWasShown) {
    AdsRun run;
    run.StartInMenu();
    const char* units[] = {kReward, kChest, kMini};
    auto showAll = [&] {
        run.ads().UserChoseToWatchAd();
        run.ads().WatchChestAd();
        run.ads().WatchMiniAd(1);
    };
    for (const char* unit : units) run.scripted.Fire(unit, AdEvent::Loaded);
    run.Frames();
    showAll();
    for (const char* unit : units) {
        // Plays an SDK whose advertisement is used up by the show, so the next round must not show
        // it.
        run.scripted.SetLoaded(unit, false);
        run.scripted.Fire(unit, AdEvent::Closed);
    }
    run.Frames(3);
    showAll();
    for (const char* unit : units) EXPECT_EQ(run.scripted.record(unit).shows, 1) << unit;
    // Changes only the SDK's state, with no Loaded event, and the shows resume: the service goes
    // by the SDK's answer at that moment.
    for (const char* unit : units) run.scripted.SetLoaded(unit, true);
    showAll();
    for (const char* unit : units) {
        EXPECT_EQ(run.scripted.record(unit).shows, 2) << unit;
        EXPECT_EQ(run.scripted.record(unit).loads, 1) << unit;
        EXPECT_EQ(run.scripted.objectCount(unit), 1) << unit;
    }
}

TEST(Ads, ChestRewardReachesTheToolboxOnceBothEventsArrived) {
    AdsRun run;
    run.StartInMenuWithOpeningToolbox();
    const std::string started = run.store->GetString(keys::ChestTicks(1));
    run.scripted.Fire(kChest, AdEvent::Loaded);
    run.Frames();
    EXPECT_TRUE(run.ads().IsChestAdLoaded());
    run.ads().WatchChestAd();
    EXPECT_EQ(run.scripted.record(kChest).shows, 1);
    run.scripted.Fire(kChest, AdEvent::EarnedReward);
    run.Frames(2);
    EXPECT_EQ(run.store->GetInt(keys::WatchAd(1)), 0);
    run.scripted.Fire(kChest, AdEvent::Closed);
    // Three frames, not one: if delivery did not clear the flags, the following frames would
    // deliver again and the count would pass 1.
    run.Frames(3);
    EXPECT_EQ(run.store->GetInt(keys::WatchAd(1)), 1);  // one hour off, once
    EXPECT_NE(run.store->GetString(keys::ChestTicks(1)), started);
    EXPECT_FALSE(run.store->HasPendingChanges());
    EXPECT_FALSE(run.ads().rewardEarnedChest);
    EXPECT_FALSE(run.ads().addClosedChest);
}

TEST(Ads, MiniGameRewardSetsTheCountToTwoThenPlaysTheChosenChallenge) {
    AdsRun run;
    run.StartInMenu();
    // From 5, the reward sets the count to 2 and starting the challenge adds one, giving 3; adding
    // one alone would give 6.
    run.store->SetInt("MiniGameCount", 5);
    run.scripted.Fire(kMini, AdEvent::Loaded);
    run.Frames();
    run.ads().WatchMiniAd(4);
    EXPECT_EQ(run.scripted.record(kMini).shows, 1);
    run.scripted.Fire(kMini, AdEvent::EarnedReward);
    run.scripted.Fire(kMini, AdEvent::Closed);
    run.Frames();  // delivered; the challenge loads at the end of this frame
    EXPECT_EQ(run.engine->activeScene().name(), "Daily4");
    EXPECT_EQ(run.store->GetInt("MiniGameCount"), 3);
    EXPECT_FALSE(run.store->HasPendingChanges());
    EXPECT_FALSE(run.ads().rewardEarnedMini);
    EXPECT_FALSE(run.ads().addClosedMini);
}

// A chest or mini-game advertisement closed without a reward leaves its closed flag
// set: the reward of a later advertisement is delivered as soon as it is earned.
TEST(Ads, EarlierCloseWithoutRewardMakesALaterRewardArriveBeforeItsClose) {
    // These two placements differ from the level's reward, where a close without a reward clears
    // its own flag.
    for (const char* unit : {kChest, kMini}) {
        AdsRun run;
        run.StartInMenuWithOpeningToolbox();
        run.scripted.Fire(unit, AdEvent::Closed);
        run.Frames(3);
        EXPECT_EQ(run.store->GetInt(keys::WatchAd(1)), 0);
        EXPECT_EQ(run.engine->activeScene().name(), "MainMenu");

        // WatchMiniAd, which would store the index, is not called here, so the challenge is chosen
        // by hand.
        run.ads().miniGameIndex = 2;
        run.scripted.Fire(unit, AdEvent::EarnedReward);
        run.Frames();
        if (std::string(unit) == kChest) {
            EXPECT_EQ(run.store->GetInt(keys::WatchAd(1)), 1);
        } else {
            EXPECT_EQ(run.engine->activeScene().name(), "Daily2");
            EXPECT_EQ(run.store->GetInt("MiniGameCount"), 3);
        }
    }
}

TEST(Ads, ShowBannerLoadsThenShows) {
    AdsRun run;
    run.StartInMenu();
    // The banner is created at the start without a load, so the single load and the single show
    // both come from this call.
    run.ads().ShowBanner();
    const auto banner = run.scripted.record(kBanner);
    EXPECT_EQ(banner.loads, 1);
    EXPECT_EQ(banner.shows, 1);
}

TEST(Ads, WithoutAnSdkNothingLoadsAndNothingBreaks) {
    AdsRun run;
    // The engine was given a pointer to this struct, and the service first runs in StartInMenu, so
    // clearing the field here is early enough to start without an SDK.
    run.sdks.ads = nullptr;
    ThreadLogSink log;
    run.StartInMenu();
    run.EnterLevel();
    EXPECT_FALSE(run.level().watchable);
    run.ads().UserChoseToWatchAd();
    run.ads().WatchChestAd();
    run.ads().ShowBanner();
    run.ads().HideBanner();
    run.Frames();
    EXPECT_EQ(log.Texts(), (Lines{"ADD_CALLBACK REWARD SHOW 1", "ADD_CALLBACK REWARD SHOW 2.5",
                                  "ADD_CALLBACK REWARD SHOW 3"}));
    EXPECT_TRUE(run.scripted.created().empty());
}

// The desktop provider end to end: its events come from its worker as frames pass, the
// reward is earned when the countdown ends, and the run continues once it closes.
TEST(Ads, SimulatedProviderContinuesTheRunAfterTheCountdown) {
    AdSettings settings;
    // At 60 frames a second the advertisement is loaded after 30 frames, rewarded 120 after the
    // show and closed 30 later. The frame counts below go slightly past each mark.
    settings.loadDelay = 0.5;
    settings.showDuration = 2.0;
    settings.autoCloseDelay = 0.5;
    AdsRun run(AdsRun::Sdk::Simulated, settings);
    run.StartInMenu();
    run.Frames(40);  // loads are done
    EXPECT_TRUE(run.ads().IsRewardedAdLoaded());
    run.EnterLevel();
    // The Loaded event was delivered back in the menu, so a level entered later has to learn of it
    // from the service.
    EXPECT_TRUE(run.level().watchable);

    run.CrashAfterCheckpoint({12.f, 1.f});
    LevelController& level = run.level();
    level.AdWatchAndRetry();
    EXPECT_TRUE(run.simulated->overlay().visible);
    run.Frames(60);  // 1 s of the 2 s countdown
    EXPECT_TRUE(run.Shown(level.watchAdPanel));
    EXPECT_NEAR(run.simulated->overlay().secondsLeft, 1.0, 0.02);
    run.Frames(61);  // countdown over: rewarded, not yet closed
    EXPECT_TRUE(run.ads().rewardEarned);
    EXPECT_TRUE(run.Shown(level.watchAdPanel));
    run.Frames(31);
    EXPECT_FALSE(run.simulated->overlay().visible);
    EXPECT_FALSE(run.Shown(level.watchAdPanel));
    EXPECT_TRUE(level.player->activeSelf());
    EXPECT_EQ(level.player->position().xy(), (Vec2{12.f, 1.f}));
}

TEST(Ads, SimulatedProviderClosedEarlyEndsTheRun) {
    AdsRun run(AdsRun::Sdk::Simulated);
    run.StartInMenu();
    // Long enough for the default load delay to pass, so that there is an advertisement to show
    // after the crash.
    run.Frames(70);
    run.EnterLevel();
    run.CrashAfterCheckpoint();
    run.level().AdWatchAndRetry();
    run.Frames(60);
    // One second into the countdown, so the close comes before a reward and the level goes to its
    // game-over panel.
    run.simulated->CloseAdvertisement();
    run.Frames(2);
    EXPECT_TRUE(run.Shown(run.level().gameOverPanel));
    EXPECT_FALSE(run.Shown(run.level().watchAdPanel));
    run.Frames(600);  // the countdown would have ended long ago: still no reward
    EXPECT_FALSE(run.ads().rewardEarned);
}

}  // namespace
}  // namespace dw::test
