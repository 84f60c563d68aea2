// Cost of Store::Save on a file-backed store, the work the main thread does after most
// operations that change a setting. The target is 0.1 ms for one changed key.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace {

class BenchDir {
  public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dw-bench-XXXXXX").native();
        if (const char* made = mkdtemp(pattern.data())) path = made;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// A store filled like a player's after some weeks: about a hundred keys of each kind.
std::unique_ptr<dw::Store> FilledStore(const std::filesystem::path& dir) {
    auto store = dw::Store::Open(dir);
    for (int i = 0; i < 100; ++i) {
        store->SetInt("int" + std::to_string(i), i);
        store->SetFloat("float" + std::to_string(i), i * 0.5f);
        store->SetString("text" + std::to_string(i), "1|0|0|0|0|0|0|0|0");
    }
    store->Save();
    return store;
}

// Wall time per save as a share of the 0.1 ms budget (1.0 = exactly on budget; the
// library prints the inverted rate with an "s" after it, but it is a plain ratio).
void ReportBudgetShare(benchmark::State& state) {
    state.counters["of_budget"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-4,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SaveOneChangedKey(benchmark::State& state) {
    BenchDir dir;
    auto store = FilledStore(dir.path);
    int money = 0;
    for (auto _ : state) {
        store->SetInt("currentMoney", ++money);
        if (!store->Save()) state.SkipWithError("save failed");
    }
    ReportBudgetShare(state);
}
BENCHMARK(BM_SaveOneChangedKey)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaveHundredChangedKeys(benchmark::State& state) {
    BenchDir dir;
    auto store = FilledStore(dir.path);
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("int" + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const std::string& key : keys) store->SetInt(key, round);
        if (!store->Save()) state.SkipWithError("save failed");
    }
    ReportBudgetShare(state);
}
BENCHMARK(BM_SaveHundredChangedKeys)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The stall a player would see: over 10,000 one-key saves (enough for the write-ahead log
// to fill several times over), the longest single save and the 99.9th percentile. A mean
// hides the one save in a thousand that folds the log back into the database. Also
// counted: saves that took a page fault and saves during which the thread was switched
// out, the two ways a save can wait on the kernel.
void BM_SaveStalls(benchmark::State& state) {
    constexpr int kSaves = 10'000;
    BenchDir dir;
    auto store = FilledStore(dir.path);
    std::vector<double> ms;
    ms.reserve(kSaves);
    int money = 0, faulting = 0, switched = 0;
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < kSaves; ++i) {
            store->SetInt("currentMoney", ++money);
            rusage before{}, after{};
            getrusage(RUSAGE_THREAD, &before);
            const auto start = std::chrono::steady_clock::now();
            if (!store->Save()) state.SkipWithError("save failed");
            const auto stop = std::chrono::steady_clock::now();
            getrusage(RUSAGE_THREAD, &after);
            ms.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
            faulting += after.ru_minflt + after.ru_majflt > before.ru_minflt + before.ru_majflt;
            switched += after.ru_nvcsw + after.ru_nivcsw > before.ru_nvcsw + before.ru_nivcsw;
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["max_save_ms"] = ms.back();
    state.counters["p999_save_ms"] = ms[static_cast<std::size_t>(ms.size() * 0.999)];
    state.counters["median_save_ms"] = ms[ms.size() / 2];
    state.counters["faulting_saves"] = faulting;
    state.counters["switched_saves"] = switched;
}
BENCHMARK(BM_SaveStalls)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The per-frame read, for scale.
void BM_ReadInt(benchmark::State& state) {
    auto store = dw::Store::InMemory();
    store->SetInt("currentMoney", 5);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("currentMoney"));
}
BENCHMARK(BM_ReadInt);

}  // namespace

int main(int argc, char** argv) {
    dw::Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
