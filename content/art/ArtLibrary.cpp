#include "content/art/ArtLibrary.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "content/art/ChallengeArt.h"
#include "content/art/PickupArt.h"
#include "content/art/RewardArt.h"
#include "content/art/UiArt.h"
#include "platform/core/Log.h"

namespace dw {

ArtLibrary ArtLibrary::Generate(int threads) {
    std::vector<ArtJob> jobs;
    // The biggest pictures first, so the last jobs to finish are short ones.
    for (auto* source : {&ThemeArtJobs, &RewardArtJobs, &CarArtJobs, &UiArtJobs, &PickupArtJobs,
                         &ChallengeArtJobs}) {
        std::vector<ArtJob> part = (*source)();
        std::move(part.begin(), part.end(), std::back_inserter(jobs));
    }
    if (threads <= 0) threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    threads = std::clamp(threads, 1, int(jobs.size()));

    // Each job paints its own picture; workers take the next job in turn.
    std::vector<ArtEntry> results(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) results[i] = jobs[i].make();
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    ArtLibrary lib;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (!lib.entries_.emplace(jobs[i].name, std::move(results[i])).second)
            Log::Error("Picture painted twice: " + jobs[i].name);
    }
    return lib;
}

const ArtEntry* ArtLibrary::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

const Image& ArtLibrary::Get(std::string_view name) const {
    static const Image empty;
    if (const ArtEntry* e = Find(name)) return e->image;
    Log::Error("No picture named " + std::string(name));
    return empty;
}

std::vector<std::string> ArtLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

const CarArtInfo& ArtLibrary::Car(int index) const {
    static const std::vector<CarArtInfo> cars = [] {
        std::vector<CarArtInfo> v;
        for (int i = 0; i < kCarCount; ++i) v.push_back(MakeCarInfo(i));
        return v;
    }();
    return cars[size_t(std::clamp(index, 0, kCarCount - 1))];
}

const ThemeInfo& ArtLibrary::Theme(int index) const {
    static const std::vector<ThemeInfo> themes = [] {
        std::vector<ThemeInfo> v;
        for (int i = 0; i < kThemeCount; ++i) v.push_back(MakeThemeInfo(i));
        return v;
    }();
    return themes[size_t(std::clamp(index, 0, kThemeCount - 1))];
}

}  // namespace dw
