#pragma once
// The whole game headless on an in-memory store, set for a run on the easy maps: the first
// car, easy difficulty, a fixed seed, the game's scenes and the UI on top. The replay and
// driver tests build their runs on it; the store is set before the engine first reads it.

#include <cstdint>
#include <memory>
#include <optional>

#include "LevelAssets.h"
#include "content/GameScenes.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"

namespace dw::test {

struct EasyGameOptions {
    uint64_t seed = 0;
    /// The stored control scheme; none leaves the key unset, as a first start has it.
    std::optional<int> controlsType = 2;
    std::optional<int> money;
};

struct EasyGame {
    explicit EasyGame(EasyGameOptions o) : store(Prepared(o)), seeds(clock) {
        seeds.Fix(o.seed);
        engine = std::make_unique<Engine>(
            MakeGameScenes(LevelAssets()),
            EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds});
        ui = std::make_unique<ui::UiSystem>(*engine);
    }
    EasyGame(const EasyGame&) = delete;
    EasyGame& operator=(const EasyGame&) = delete;

    std::unique_ptr<Store> store;
    Clock clock;
    SeedSource seeds;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ui::UiSystem> ui;

  private:
    static std::unique_ptr<Store> Prepared(const EasyGameOptions& o) {
        auto s = Store::InMemory();
        s->SetInt(keys::kCarIndex, 0);
        s->SetString(keys::kDifficultyMode, "easy");
        if (o.controlsType) s->SetInt(keys::kControllsType, *o.controlsType);
        if (o.money) s->SetInt(keys::kCurrentMoney, *o.money);
        return s;
    }
};

}  // namespace dw::test
