// Level scenes: building each of the sixteen map scenes (target: at most 50 ms a load),
// and one headless frame of a hard map while the bot drives the car: every behaviour,
// the physics and the widgets' input routing, no rendering (target: a median of at most
// 50 µs, so the bot plays a map hundreds of times faster than real time).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "content/GameAssets.h"
#include "content/GameScenes.h"
#include "content/autodrive/DrivingBot.h"
#include "level/LevelController.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"

namespace {

using namespace dw;

const GameAssets& Assets() {
    static const GameAssets assets = GameAssets::Generate();
    return assets;
}

struct Game {
    Game() {
        Log::SetConsole(false);
        seeds.Fix(1);
        store->SetInt(keys::kControllsType, 2);
        store->SetInt(keys::kCurrentMoney, 1000000);
        engine = std::make_unique<Engine>(
            MakeGameScenes(Assets()),
            EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds});
        ui = std::make_unique<ui::UiSystem>(*engine);
    }
    std::unique_ptr<Store> store = Store::InMemory();
    Clock clock;
    SeedSource seeds{clock};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ui::UiSystem> ui;
};

// Builds the scene and wakes it (the car is made in the level controller's wake step).
void BM_LoadLevel(benchmark::State& state) {
    Game g;
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        g.engine->LoadSceneNow(index);
        benchmark::DoNotOptimize(g.engine->activeScene().objects().size());
    }
    state.SetLabel(g.engine->activeScene().name());
}
BENCHMARK(BM_LoadLevel)->DenseRange(1, 16)->Unit(benchmark::kMillisecond);

// Frames of the hard Avalanche Pass with the bot at the wheel, timed one by one; a crash
// or the finish starts the map again.
void BM_HardMapFrame(benchmark::State& state) {
    Game g;
    std::optional<DrivingBot> bot;
    bot.emplace(*g.engine, *g.ui);
    g.engine->LoadSceneNow(6);
    constexpr float kFrame = 1.f / 60.f;
    // Past the start lights, the car rolling.
    for (int i = 0; i < 180; ++i) {
        bot->BeforeFrame(kFrame);
        g.engine->Frame(kFrame);
    }
    std::vector<double> micros;
    for (auto _ : state) {
        bot->BeforeFrame(kFrame);
        const auto t0 = std::chrono::steady_clock::now();
        g.engine->Frame(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        micros.push_back(us);
        state.SetIterationTime(us * 1e-6);
        if (bot->finished()) {
            state.PauseTiming();
            g.engine->LoadSceneNow(6);
            bot.emplace(*g.engine, *g.ui);
            state.ResumeTiming();
        }
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    }
}
BENCHMARK(BM_HardMapFrame)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
