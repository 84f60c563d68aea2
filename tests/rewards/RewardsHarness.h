#pragma once
// A live engine for the reward behaviours: in-memory store, settable clock, fixed seeds
// and the test double of the notification scheduler. Unlike EngineHarness it can quit
// and launch again on the same store, as a player closing and reopening the game.

#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/sdk/notifications/FakeNotificationScheduler.h"
#include "platform/store/Store.h"

namespace dw::test {

class RewardsHarness {
  public:
    explicit RewardsHarness(DateTime now = DateTime::FromParts(2027, 3, 1, 10, 0, 0)) {
        clock.Set(now);
        seeds.Fix(77);
    }
    ~RewardsHarness() { Quit(); }

    /// Starts the game on `table`'s scene 0 and runs its first frame (the scene starts).
    void Launch(SceneTable table) {
        Quit();
        engine = std::make_unique<Engine>(
            std::move(table), EngineServices{store.get(), &clock, &seeds, &notifications});
        engine->LoadSceneNow(0);
        engine->Frame(1.f / 60.f);
    }
    /// Orderly quit: every OnApplicationQuit, then the store is saved.
    void Quit() {
        if (!engine) return;
        engine->Shutdown();
        engine.reset();
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
    /// Runs `seconds` of frames and moves the clock with them, as the game loop does.
    void RunFor(double seconds, float dt = 1.f / 60.f) {
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            engine->Frame(dt);
            clock.Advance(TimeSpan::FromSeconds(dt));
        }
    }

    std::unique_ptr<Store> store = Store::InMemory();
    Clock clock;
    SeedSource seeds{clock};
    FakeNotificationScheduler notifications;
    std::unique_ptr<Engine> engine;
};

}  // namespace dw::test
