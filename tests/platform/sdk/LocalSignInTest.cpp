/*
 * Checks a local sign-in that answers through a callback, a queue that holds work until it is
 * drained, and the keep-awake setting of the desktop screen. The sign-in can succeed only if it is
 * initialised before use, and its answers arrive when the engine runs a frame or DeliverPending is
 * called.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineHarness.h"
#include "platform/sdk/MainThreadQueue.h"
#include "platform/sdk/screen/ScreenSleep.h"
#include "platform/sdk/signin/LocalSignIn.h"

namespace dw {
namespace {

TEST(LocalSignIn, AnswersAtTheNextFrameAsItsSettingSays) {
    for (bool succeed : {true, false}) {
        LocalSignIn sdk({.succeed = succeed});
        test::EngineHarness h;
        h.engine->AddSystem(&sdk);
        sdk.Initialize({});
        auto platform = sdk.Activate();
        EXPECT_EQ(sdk.activePlatform(), platform);
        std::vector<bool> answers;
        platform->localUser().Authenticate([&](bool ok) { answers.push_back(ok); });
        EXPECT_TRUE(answers.empty());  // never at once
        h.Frames(1);
        EXPECT_EQ(answers, std::vector<bool>{succeed});
        EXPECT_EQ(platform->localUser().authenticated(), succeed);
        // A further frame must not deliver the same answer twice.
        h.Frames(1);
        EXPECT_EQ(answers.size(), 1u);
        h.engine->RemoveSystem(&sdk);
    }
}

TEST(LocalSignIn, RefusesBeforeInitialisation) {
    LocalSignIn sdk;
    EXPECT_EQ(sdk.activePlatform(), nullptr);
    auto platform = sdk.Activate();
    // Starts as true, so the false expected below can only have come from the callback.
    bool answer = true;
    platform->localUser().Authenticate([&](bool ok) { answer = ok; });
    sdk.DeliverPending();
    EXPECT_FALSE(answer);
}

TEST(MainThreadQueue, RunsInPostingOrderAndLeavesWorkPostedWhileDrainingForLater) {
    MainThreadQueue q;
    std::vector<int> ran;
    q.Post([&] {
        ran.push_back(1);
        q.Post([&] { ran.push_back(3); });
    });
    q.Post([&] { ran.push_back(2); });
    // This drain runs 1 and 2; 3 is posted while 1 runs and stays queued until the second drain.
    q.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(q.empty());
    q.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(ScreenSleep, KeepAwakeIsRememberedWithoutAWindow) {
    DesktopScreenSleep screen;
    EXPECT_FALSE(screen.keepAwake());
    screen.KeepAwake();  // no SDL video here: only remembered
    EXPECT_TRUE(screen.keepAwake());
    screen.ApplyToWindow();
}

}  // namespace
}  // namespace dw
