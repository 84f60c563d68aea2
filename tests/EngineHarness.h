#pragma once
// The smallest live engine a test needs: an in-memory store, a settable clock, fixed
// seeds, and a scene table the test fills with builders.

#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/store/Store.h"
#include "platform/window/UrlOpener.h"

namespace dw::test {

class EngineHarness {
  public:
    explicit EngineHarness(SceneTable table = {}) {
        clock.Set(DateTime::FromParts(2026, 12, 23, 9, 0, 0));
        seeds.Fix(1234);
        engine = std::make_unique<Engine>(
            std::move(table),
            EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds, .urls = &urls});
    }

    /// Runs `n` frames of `dt` seconds.
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
    /// Runs frames until `seconds` of real frame time have passed.
    void RunFor(double seconds, float dt = 1.f / 60.f) {
        for (double t = 0; t < seconds - 1e-9; t += dt) engine->Frame(dt);
    }

    std::unique_ptr<Store> store = Store::InMemory();
    Clock clock;
    SeedSource seeds{clock};
    /// Addresses the game asked to open, in order.
    LoggingUrlOpener urls;
    std::unique_ptr<Engine> engine;
};

}  // namespace dw::test
