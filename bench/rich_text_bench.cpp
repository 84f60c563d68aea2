// Cost of reading marked-up text as it grows: a text made only of colour tags that are
// never closed, and one of stray '<' with a single '>' at the end. `per_char_ratio` is
// the cost per character of the 40,000-tag text over that of the 10,000-tag text, timed
// in the same iteration: about 1 when reading is linear in the text, 4 when quadratic.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/ui/RichText.h"

namespace {

std::string OpenColours(int tags) {
    std::string text;
    for (int k = 0; k < tags; ++k) text += k % 2 ? "<color=red>" : "<color=#0000ff>";
    return text + "x";
}

std::string StrayBrackets(int count) {
    return std::string(size_t(count), '<') + "b>x";
}

template <class Make>
void RatioOfSizes(benchmark::State& state, Make make) {
    const std::string small = make(10000);
    const std::string large = make(40000);
    double smallSeconds = 0, largeSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(dw::ui::ParseRichText(small));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(dw::ui::ParseRichText(large));
        const auto t2 = Clock::now();
        smallSeconds += std::chrono::duration<double>(t1 - t0).count();
        largeSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["per_char_ratio"] =
        (largeSeconds / double(large.size())) / (smallSeconds / double(small.size()));
    state.counters["large_ms"] = largeSeconds * 1e3 / double(state.iterations());
}

void BM_RichTextOpenColours(benchmark::State& state) {
    RatioOfSizes(state, OpenColours);
}
BENCHMARK(BM_RichTextOpenColours)->Unit(benchmark::kMillisecond);

void BM_RichTextStrayBrackets(benchmark::State& state) {
    RatioOfSizes(state, StrayBrackets);
}
BENCHMARK(BM_RichTextStrayBrackets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
