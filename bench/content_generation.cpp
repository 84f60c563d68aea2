// Start-up cost of painting every picture and synthesising every sound, on one, two and
// all cores. The art target is 200 ms of wall time; sounds have no separate budget, so
// both report their share of that same 200 ms.

#include <benchmark/benchmark.h>

#include "content/art/ArtLibrary.h"
#include "content/sounds/SoundLibrary.h"

namespace {

void ReportBudgetShare(benchmark::State& state) {
    state.counters["of_200ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 0.2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ArtLibrary(benchmark::State& state) {
    for (auto _ : state) {
        dw::ArtLibrary lib = dw::ArtLibrary::Generate(int(state.range(0)));
        benchmark::DoNotOptimize(lib.Size());
    }
    ReportBudgetShare(state);
}
BENCHMARK(BM_ArtLibrary)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoundLibrary(benchmark::State& state) {
    for (auto _ : state) {
        dw::SoundLibrary lib = dw::SoundLibrary::Generate(int(state.range(0)));
        benchmark::DoNotOptimize(lib.Size());
    }
    ReportBudgetShare(state);
}
BENCHMARK(BM_SoundLibrary)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
