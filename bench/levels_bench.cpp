// Level scenes: building each of the sixteen map scenes (target: at most 50 ms a load),
// and one headless frame of a hard map while the bot drives the car: every behaviour,
// the physics and the widgets' input routing, no rendering (target: a median of at most
// 50 µs, so the bot plays a map hundreds of times faster than real time, and the whole
// frame at most 1.3 × the physics step inside it: ratio_frame_to_physics). A level with
// 8,000 more objects that never change (scenery standing still, pickups switched off)
// plays the same run at most 5 % slower (ratio_static_objects).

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
#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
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

constexpr float kFrame = 1.f / 60.f;

// The hard Avalanche Pass with the bot at the wheel, past the start lights and the car
// rolling; a crash or the finish starts the map again.
struct DrivenMap {
    explicit DrivenMap(int extraObjects = 0) : extra(extraObjects) {
        Load();
        for (int i = 0; i < 180; ++i) Frame();
    }
    void Load() {
        g.engine->LoadSceneNow(6);
        bot.emplace(*g.engine, *g.ui);
        AddStillObjects();
    }
    // Half scenery that stands still (a picture on an active object), half pickups that
    // are switched off (a behaviour with an Update on an inactive object), each its own
    // root as a level author places them.
    void AddStillObjects() {
        struct Pickup : Behaviour {
            void Update() override { ++ticks; }
            int ticks = 0;
        };
        Scene& s = g.engine->activeScene();
        for (int i = 0; i < extra / 2; ++i) {
            SceneObject& prop = s.CreateObject("Prop");
            prop.SetLocalPosition({-500.f - float(i), -200.f, 0.f});
            prop.AddComponent<SpriteRenderer>(Sprite{}, -5);
            SceneObject& pickup = s.CreateObject("Pickup");
            pickup.SetActive(false);
            pickup.AddComponent<Pickup>();
        }
    }
    // One frame; returns its real duration in microseconds and adds the physics inside.
    double Frame() {
        bot->BeforeFrame(kFrame);
        const double physics0 = g.engine->physicsSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        g.engine->Frame(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        physicsMicros += (g.engine->physicsSeconds() - physics0) * 1e6;
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        if (bot->finished()) Load();
        return us;
    }
    Game g;
    std::optional<DrivingBot> bot;
    int extra;
    double physicsMicros = 0.0;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Frames timed one by one.
void BM_HardMapFrame(benchmark::State& state) {
    DrivenMap map;
    map.physicsMicros = 0.0;
    std::vector<double> micros;
    double total = 0.0;
    for (auto _ : state) {
        const double us = map.Frame();
        micros.push_back(us);
        total += us;
        state.SetIterationTime(us * 1e-6);
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["physics_us"] = map.physicsMicros / micros.size();
        state.counters["ratio_frame_to_physics"] = total / map.physicsMicros;
    }
}
BENCHMARK(BM_HardMapFrame)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The same run in two levels, one with 8,000 extra still objects. The game keeps one
// level controller per process, so the two levels take turns: each round plays the same
// stretch of the map in one and then the other (the order swapping every round, so the
// machine's drift hits both alike); the figure is the ratio of their median frames.
void BM_StillObjects(benchmark::State& state) {
    constexpr int kFramesPerRound = 1000;
    std::vector<double> plainUs, crowdedUs;
    double plainPhysics = 0.0, crowdedPhysics = 0.0;
    int round = 0;
    for (auto _ : state) {
        double timed = 0.0;
        for (const bool crowded : {round % 2 == 0, round % 2 != 0}) {
            DrivenMap map(crowded ? 8000 : 0);
            map.physicsMicros = 0.0;
            std::vector<double>& out = crowded ? crowdedUs : plainUs;
            for (int i = 0; i < kFramesPerRound; ++i) {
                out.push_back(map.Frame());
                timed += out.back();
            }
            (crowded ? crowdedPhysics : plainPhysics) += map.physicsMicros;
        }
        ++round;
        state.SetIterationTime(timed * 1e-6);
    }
    state.counters["plain_physics_us"] = plainPhysics / plainUs.size();
    state.counters["crowded_physics_us"] = crowdedPhysics / crowdedUs.size();
    state.counters["plain_median_us"] = Median(plainUs);
    state.counters["crowded_median_us"] = Median(crowdedUs);
    state.counters["ratio_static_objects"] = Median(crowdedUs) / Median(plainUs);
}
BENCHMARK(BM_StillObjects)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
