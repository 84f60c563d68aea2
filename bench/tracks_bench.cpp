// Track files: reading a 5 km track file and building its level scene (target: at most
// 50 ms; ratio_to_target, and ratio_to_map1 against the first shipped map's scene in the
// same run), and the editor redrawing its profile after a change to a 5 km design
// (target: at most 2 ms; ratio_to_target).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "content/GameAssets.h"
#include "content/GameScenes.h"
#include "content/levels/TrackFile.h"
#include "content/tracks/TrackEditorController.h"
#include "content/tracks/TrackSession.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace dw;
using Clock_ = std::chrono::steady_clock;

// Times two jobs on the same synthetic design: parsing its text and loading it as a level, and
// applying an edit in the track editor. The session in Game links a benchmark to the scenes: the
// design or editor goes into it first, and the scene is loaded by index afterwards. Both
// benchmarks report manual time, so only the measured stretch counts and setup or comparison loads
// stay out. The assets are generated once, while the first Game is built and before any timing.
const GameAssets& Assets() {
    static const GameAssets assets = GameAssets::Generate();
    return assets;
}

// 5000 m in both difficulties: a hundred 50 m sections of every shape, with extras.
MapDesign LongDesign() {
    // The sections repeat seven shapes, so the 100 entries of 50 m hold each shape 14 or 15 times.
    MapDesign d;
    d.title = "Five Kilometres";
    d.world = 2;
    const Shape shapes[] = {Shape::Hill,   Shape::Rolling, Shape::Climb, Shape::Valley,
                            Shape::Kicker, Shape::Steps,   Shape::Flat};
    for (int i = 0; i < 100; ++i) {
        Section s;
        s.shape = shapes[i % 7];
        s.length = 50.f;
        // Climbs fall on i = 2, 9, 16 and so on, alternately even and odd, so their heights go -3,
        // 3, -3. The 14 of them add up to 0.
        s.height = s.shape == Shape::Climb ? (i % 2 ? 3.f : -3.f) : 2.f;
        s.param = s.shape == Shape::Rolling || s.shape == Shape::Steps ? 3.f : 1.f;
        // The flags combine freely: i = 0 gets coins, crates, a prize and a rockfall. The
        // remainder 4 is the kicker's place in the shape list, so air coins appear on kickers
        // only.
        s.extras = (i % 3 == 0 ? extras::kCoins : 0) | (i % 5 == 0 ? extras::kCrates : 0) |
                   (i % 7 == 4 ? extras::kAirCoins : 0) | (i % 11 == 0 ? extras::kPrize : 0) |
                   (i % 13 == 0 ? extras::kRockfall : 0);
        d.sections.push_back(s);
    }
    return d;
}

// Members are initialised in declaration order before the constructor body runs, so the store,
// clock and seeds exist when the engine takes their addresses. Destruction goes in reverse: the UI
// first, then the engine, then the services it points to. Keep the engine and UI last.
struct Game {
    Game() {
        Log::SetConsole(false);
        seeds.Fix(1);
        engine = std::make_unique<Engine>(
            MakeGameScenes(Assets(), session),
            EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds});
        ui = std::make_unique<ui::UiSystem>(*engine);
    }
    // The name must be in the scene table, because the lookup result is dereferenced directly.
    int Index(const char* name) const { return *engine->sceneTable().IndexOf(name); }
    std::shared_ptr<TrackSession> session = std::make_shared<TrackSession>();
    std::unique_ptr<Store> store = Store::InMemory();
    Clock clock;
    SeedSource seeds{clock};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ui::UiSystem> ui;
};

// For an even count this is the upper of the two middle values: 30 samples give index 15. The list
// must not be empty.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_LoadAndBuild5kmTrack(benchmark::State& state) {
    Game g;
    const std::string text = trackfile::Write(LongDesign());
    const int track = g.Index(scenes::kUserTrack);
    std::vector<double> trackMs, mapMs;
    for (auto _ : state) {
        const auto t0 = Clock_::now();
        trackfile::Loaded loaded = trackfile::Parse(text, "long.json");
        // LoadSceneNow receives only an index, so design and difficulty have to be in the session
        // before the call.
        g.session->design = std::move(*loaded.design);
        g.session->difficulty = Difficulty::Hard;
        g.engine->LoadSceneNow(track);
        const auto t1 = Clock_::now();
        // The shipped map is loaded in every iteration, so both medians come from the same
        // conditions. From the second iteration on, the track load replaces this map's scene.
        g.engine->LoadSceneNow(scenes::kFirstHardMap);
        const auto t2 = Clock_::now();
        trackMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        mapMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        state.SetIterationTime(trackMs.back() * 1e-3);
    }
    state.counters["median_ms"] = Median(trackMs);
    state.counters["map1_ms"] = Median(mapMs);
    state.counters["ratio_to_target"] = Median(trackMs) / 50.0;
    state.counters["ratio_to_map1"] = Median(trackMs) / Median(mapMs);
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadAndBuild5kmTrack)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_EditorRedrawAfterChange(benchmark::State& state) {
    Game g;
    g.session->editor.emplace(LongDesign());
    g.engine->LoadSceneNow(g.Index(scenes::kTrackEditor));
    // One frame runs before sampling, which keeps the scene's first-frame work out of the results.
    g.engine->Frame(1.f / 60.f);
    TrackEditorController* editor = nullptr;
    g.engine->ForEachObject([&](SceneObject& o) {
        if (auto* c = o.GetComponent<TrackEditorController>()) editor = c;
    });
    g.session->editor->Select(50);
    std::vector<double> us;
    int step = 0;
    for (auto _ : state) {
        // The sign alternates, so each call asks for a change while 400 edits do not pile up into
        // an ever higher section.
        const float by = (step++ % 2) ? -0.5f : 0.5f;
        const auto t0 = Clock_::now();
        editor->Apply([by](TrackEditor& e) { e.HeightBy(by); });
        const auto t1 = Clock_::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        state.SetIterationTime(us.back() * 1e-6);
    }
    state.counters["median_us"] = Median(us);
    // The target of 2 ms is 2000 in microseconds, so a median of 1500 gives 0.75.
    state.counters["ratio_to_target"] = Median(us) / 2000.0;
}
BENCHMARK(BM_EditorRedrawAfterChange)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
