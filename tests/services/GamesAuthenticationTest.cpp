/*
 * Runs GamesAuthentication in an Engine with a single scene and LocalSignIn as the service that
 * answers. SignInRun wires store, clock and SDK together; the tests step frames and read the
 * outcome from the captured log and the SDK object. GamesAuthentication::platform is static and
 * outlives a run, so the last test checks that it does not keep a finished run's platform alive.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/core/Log.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/signin/LocalSignIn.h"
#include "services/GamesAuthentication.h"
#include "support/CapturingLogSink.h"

namespace dw {
namespace {

struct SignInRun {
    explicit SignInRun(bool succeed) : sdk({.succeed = succeed}) {
        sdks.gamesService = &sdk;
        SceneTable table;
        table.Add("MainMenu", [](Scene& s) {
            s.CreateObject("GamesAuthentication").AddComponent<GamesAuthentication>();
        });
        clock.Set(DateTime::FromParts(2026, 12, 23, 9, 0, 0));
        engine = std::make_unique<Engine>(
            std::move(table),
            EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds, .sdks = &sdks});
        engine->AddSystem(&sdk);
    }
    // Runs before any member is destroyed, so engine and sdk both still exist when they are
    // separated.
    ~SignInRun() { engine->RemoveSystem(&sdk); }

    std::unique_ptr<Store> store = Store::InMemory();
    Clock clock;
    SeedSource seeds{clock};
    LocalSignIn sdk;
    Sdks sdks;
    // Declared last and so destroyed first, while the services it was given pointers to are still
    // there.
    std::unique_ptr<Engine> engine;
};

TEST(GamesAuthentication, SignsInAtEverySceneStartAndLogsTheOutcomeLater) {
    struct Case {
        bool succeed;
        const char* line;
    };
    for (Case c : {Case{true, "Logged in successfully"}, Case{false, "Failed to login"}}) {
        // A new sink for each case starts the counts at zero.
        CapturingLogSink log;
        SignInRun run(c.succeed);
        run.engine->LoadSceneNow(0);
        run.engine->Frame(1.f / 60);  // Start asks
        EXPECT_EQ(log.Count(c.line), 0);
        run.engine->Frame(1.f / 60);  // the answer comes a frame later
        EXPECT_EQ(log.Count(c.line), 1);
        EXPECT_TRUE(run.sdk.initialized());
        EXPECT_TRUE(run.sdk.debugLogging());
        EXPECT_EQ(GamesAuthentication::platform.lock(), run.sdk.activePlatform());

        // The scene again: the SDK is not set up twice, the player is asked again.
        auto platform = run.sdk.activePlatform();
        run.engine->LoadScene(0);
        run.engine->Frame(1.f / 60);
        run.engine->Frame(1.f / 60);
        run.engine->Frame(1.f / 60);
        // The count covers both sign-ins of this case: one line from the first load and one from
        // this load.
        EXPECT_EQ(log.Count(c.line), 2);
        EXPECT_EQ(run.sdk.activePlatform(), platform);
    }
}

TEST(GamesAuthentication, PlatformOfAFinishedRunReadsUnset) {
    {
        SignInRun run(true);
        run.engine->LoadSceneNow(0);
        run.engine->Frame(1.f / 60);
        EXPECT_FALSE(GamesAuthentication::platform.expired());
    }
    EXPECT_TRUE(GamesAuthentication::platform.expired());
}

}  // namespace
}  // namespace dw
