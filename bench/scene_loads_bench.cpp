// Loading scenes back to back with no frame between them (a tool that checks every map,
// a player who keeps pressing retry): 600 loads of a map, each timed. A load costs the
// same the 600th time as the first: what one load leaves behind (removed behaviours and
// tickers, the old physics world) must not make the next one slower. The figure is the
// last loads against the first ones (ratio_last_to_first_load, target at most 1.2).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

#include "content/GameAssets.h"
#include "content/GameScenes.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace dw;

constexpr int kLoads = 600;
constexpr int kWindow = 30;  // loads averaged at each end

void BM_BackToBackLoads(benchmark::State& state) {
    Log::SetConsole(false);
    static const GameAssets assets = GameAssets::Generate();
    const int scene = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<Store> store = Store::InMemory();
        Clock clock;
        SeedSource seeds{clock};
        seeds.Fix(1);
        Engine engine(MakeGameScenes(assets),
                      EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds});
        ui::UiSystem ui(engine);
        std::vector<double> ms;
        for (int i = 0; i < kLoads; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.LoadSceneNow(scene);
            ms.push_back(std::chrono::duration<double, std::milli>(
                             std::chrono::steady_clock::now() - t0)
                             .count());
        }
        const double first = std::accumulate(ms.begin(), ms.begin() + kWindow, 0.0) / kWindow;
        const double last = std::accumulate(ms.end() - kWindow, ms.end(), 0.0) / kWindow;
        state.SetIterationTime(std::accumulate(ms.begin(), ms.end(), 0.0) * 1e-3);
        state.counters["first_ms"] = first;
        state.counters["last_ms"] = last;
        state.counters["ratio_last_to_first_load"] = last / first;
        state.SetLabel(engine.activeScene().name());
    }
}
// The main menu and a map (a physics world of terrain, pickups and a car).
BENCHMARK(BM_BackToBackLoads)->Arg(0)->Arg(6)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
