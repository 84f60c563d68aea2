// Recorded runs. Recording a run adds at most 2 % to the headless hard-map frame
// (recording_overhead: whole bot runs with and without the recorder, alternated, medians
// set against each other); re-simulating a recorded hard-map run for `replay verify`
// runs at least 300 × real time (realtime_factor); drawing the best run's ghost adds at
// most 3 % to the rendered frame of the real game in a window (ghost_overhead: the same
// frames drawn with the ghost shown and hidden, alternated).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "app/Presentation.h"
#include "content/GameAssets.h"
#include "content/GameScenes.h"
#include "content/autodrive/DrivingBot.h"
#include "content/replay/Ghosts.h"
#include "content/replay/RunRecorder.h"
#include "content/replay/RunReplay.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "state/RunRecord.h"
#include "state/RunTables.h"

namespace {

using namespace dw;
using Clock_ = std::chrono::steady_clock;

// Drives the hard map with a bot in a headless engine, replays a recording of such a run, and
// draws frames in a real window with the ghost on and off. BotRun is the common base: each call
// builds its own store, engine and bot, and returns the wall seconds plus, on request, the frame
// count and the recording. The replay and ghost benchmarks take that recording as input before
// their timed loops. The generated assets are shared by all engines, and the fixed seed gives the
// runs the same random start.
constexpr int kMap = 2;
constexpr float kFrame = 1.f / 60.f;

// Generation happens on the first call. BotRun calls this before its timer starts, so no measured
// run pays for it.
const GameAssets& Assets() {
    static const GameAssets assets = GameAssets::Generate();
    return assets;
}

// One bot run of the hard map; returns its wall seconds, and its recording when asked.
double BotRun(bool record, long long* frames = nullptr, std::optional<RunRecord>* out = nullptr) {
    Log::SetConsole(false);
    auto store = Store::InMemory();
    store->SetInt(keys::kControllsType, 2);
    store->SetInt(keys::kCurrentMoney, 1000000);
    store->SetString(keys::kDifficultyMode, "hard");
    Clock clock;
    SeedSource seeds(clock);
    seeds.Fix(1);
    Engine engine(MakeGameScenes(Assets()),
                  EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds});
    ui::UiSystem ui(engine);
    DrivingBot bot(engine, ui);
    // Declared after the engine and the UI it refers to, so it is destroyed before them. It is
    // created before the scene loads, so it is in place when the run begins.
    std::optional<RunRecorder> recorder;
    if (record) recorder.emplace(engine, RunRecorder::Options{.screenSize = [&ui] { return ui.screenSize(); }});
    // Maps count from 1 here: kMap 2 gives kFirstHardMap + 1, the second hard map.
    engine.LoadSceneNow(scenes::kFirstHardMap + kMap - 1);
    long long n = 0;
    const auto start = Clock_::now();
    // The cap is 18,000 frames, five minutes of game time at 60 frames a second, for a bot that
    // does not finish.
    while (n < 60LL * 60 * 5) {
        bot.BeforeFrame(kFrame);
        if (bot.finished()) break;
        engine.Frame(kFrame);
        ++n;
    }
    // Taken before Close, so finishing the recording is not counted as cost per frame.
    const double seconds = std::chrono::duration<double>(Clock_::now() - start).count();
    if (recorder && out) *out = recorder->Close();
    if (frames) *frames = n;
    engine.Shutdown();
    return seconds;
}

// Takes a copy, so the caller's samples keep their order. The list must not be empty; 7 samples
// give index 3, the true middle.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_RecordingOverhead(benchmark::State& state) {
    std::vector<double> with, without;
    long long frames = 0;
    for (auto _ : state) {
        without.push_back(BotRun(false, &frames));
        with.push_back(BotRun(true));
    }
    state.counters["recording_overhead"] = Median(with) / Median(without);
    // The frame count comes from the last plain run and divides both medians, which relies on the
    // recorded runs having the same length.
    state.counters["frame_us_recorded"] = Median(with) / double(frames) * 1e6;
    state.counters["frame_us_plain"] = Median(without) / double(frames) * 1e6;
}
BENCHMARK(BM_RecordingOverhead)->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_ReplayVerify(benchmark::State& state) {
    std::optional<RunRecord> run;
    BotRun(true, nullptr, &run);
    if (!run) {
        state.SkipWithError("no recording");
        return;
    }
    // Goes through the encoded form, so the replay works from what decoding yields and not from
    // the recorder's own object.
    const RunRecord decoded = *DecodeRun(EncodeRun(*run)).run;
    double wall = 0.0;
    bool match = true;
    for (auto _ : state) {
        const auto start = Clock_::now();
        // ReplayRun stands on the left of && so that it still runs after a mismatch; the other way
        // round, later iterations would skip the work and inflate the factor.
        match = ReplayRun(Assets(), decoded).match && match;
        wall += std::chrono::duration<double>(Clock_::now() - start).count();
    }
    double recorded = 0.0;
    for (float dt : decoded.frameTimes) recorded += dt;
    // For example, a 60 s run replayed 5 times in 1 s of wall time gives 300.
    state.counters["realtime_factor"] = recorded * double(state.iterations()) / wall;
    state.counters["match"] = match ? 1 : 0;
    state.counters["replay_bytes"] = static_cast<double>(EncodeRun(decoded).size());
    state.counters["kib_per_minute"] = EncodeRun(decoded).size() / 1024.0 / (recorded / 60.0);
}
BENCHMARK(BM_ReplayVerify)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_GhostDrawing(benchmark::State& state) {
    std::optional<RunRecord> run;
    BotRun(true, nullptr, &run);
    Log::SetConsole(false);
    auto store = Store::InMemory();
    store->SetInt(keys::kControllsType, 2);
    RunTables tables(store->database());
    tables.RecordRun(*run, EncodeRun(*run));
    Clock clock;
    SeedSource seeds(clock);
    seeds.Fix(1);
    Engine engine(MakeGameScenes(Assets()),
                  EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds});
    // With vsync on, waiting for the display would hide the small cost of the ghost.
    auto presentation = Presentation::Create(engine, Assets(), false, /*vsync=*/false);
    if (!presentation) {
        state.SkipWithError("no display");
        return;
    }
    Ghosts ghosts(engine, Assets().art, tables);
    engine.LoadSceneNow(scenes::kFirstHardMap + kMap - 1);
    // No bot drives here; the key is never released, so it stays held through the warm-up and the
    // timed frames.
    engine.input().KeyDown(Key::Up);
    // 240 frames are 4 s of game time, run before any sample is taken.
    for (int i = 0; i < 240; ++i) {
        presentation->PumpEvents();
        engine.Frame(kFrame);
    }
    // Both halves draw the same stretch of the run: the ghost is switched, not the car.
    std::vector<double> shown, hidden;
    for (auto _ : state) {
        for (int on = 1; on >= 0; --on) {
            // Set before the clock starts, so the write to the store is not part of the sample.
            store->SetInt(keys::kGhostOn, on);
            const auto start = Clock_::now();
            for (int i = 0; i < 60; ++i) {
                presentation->PumpEvents();
                engine.Frame(kFrame);
            }
            (on ? shown : hidden).push_back(std::chrono::duration<double>(Clock_::now() - start).count());
        }
    }
    state.counters["ghost_overhead"] = Median(shown) / Median(hidden);
    state.counters["frame_ms_ghost"] = Median(shown) / 60 * 1e3;
    state.counters["frame_ms_no_ghost"] = Median(hidden) / 60 * 1e3;
    engine.Shutdown();
}
BENCHMARK(BM_GhostDrawing)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
