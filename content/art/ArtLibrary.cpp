/*
 * Keeps one slot per picture name and fills each slot on demand. Lazy collects the jobs of all
 * generators without running them; Find, Get and Prepare then go through Fill, which reads a
 * picture from the cache or paints it. Fill runs under the slot's once flag, which is what lets
 * const lookups come from several threads. Car and world placements are held apart from the slots,
 * in tables shared by all libraries.
 */
#include "content/art/ArtLibrary.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "content/art/ChallengeArt.h"
#include "content/art/PickupArt.h"
#include "content/art/RewardArt.h"
#include "content/art/UiArt.h"
#include "platform/core/FileCache.h"
#include "platform/core/Log.h"

namespace dw {

namespace {

// A count of zero or less means the machine's, held between 1 and 8 because the library may report
// 0. The result never exceeds the number of jobs: 3 jobs on 16 cores get 3 threads. An explicit
// count is not held to 8.
int Threads(int threads, size_t jobs) {
    if (threads <= 0) threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    return std::clamp(threads, 1, int(std::max<size_t>(jobs, 1)));
}

}  // namespace

ArtLibrary ArtLibrary::Lazy(const FileCache* cache) {
    ArtLibrary lib;
    lib.cache_ = cache;
    // The biggest pictures first, so that painting them all ends on short jobs.
    for (auto* source : {&ThemeArtJobs, &RewardArtJobs, &CarArtJobs, &UiArtJobs, &PickupArtJobs,
                         &ChallengeArtJobs}) {
        for (ArtJob& job : (*source)()) {
            // Slots live on the heap because a once flag and an atomic cannot be moved. This lets
            // the library be returned by value and keeps entry addresses stable.
            auto slot = std::make_unique<Slot>();
            slot->make = std::move(job.make);
            slot->order = int(lib.slots_.size());
            // On a repeated name the first job stays and the later one is dropped.
            if (!lib.slots_.emplace(job.name, std::move(slot)).second)
                Log::Error("Picture painted twice: " + job.name);
        }
    }
    return lib;
}

ArtLibrary ArtLibrary::Generate(int threads) {
    // No cache is passed, so this neither reads nor writes files.
    ArtLibrary lib = Lazy();
    lib.Prepare({}, threads);
    return lib;
}

void ArtLibrary::Prepare(std::string_view prefix, int threads) const {
    std::vector<std::pair<const std::string*, Slot*>> todo;
    // `ready` only saves work here. A slot another thread is still filling may be listed too, and
    // Fill then waits for it.
    for (const auto& [name, slot] : slots_)
        if (name.starts_with(prefix) && !slot->ready) todo.emplace_back(&name, slot.get());
    if (todo.empty()) return;
    // In the order the jobs were listed: the biggest first.
    std::sort(todo.begin(), todo.end(),
              [](const auto& a, const auto& b) { return a.second->order < b.second->order; });
    threads = Threads(threads, todo.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The shared counter hands each index to exactly one worker, so a thread that draws short
        // jobs simply takes more of them.
        for (size_t i = next++; i < todo.size(); i = next++) Fill(*todo[i].first, *todo[i].second);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as well: 4 threads means 3 in the pool. They
    // use locals by reference, so they must be joined before returning.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}

const ArtEntry& ArtLibrary::Fill(const std::string& name, Slot& slot) const {
    // Other callers for the same picture block until it is done, while different pictures proceed
    // in parallel. If painting throws, the flag stays unset and the next lookup tries again.
    std::call_once(slot.once, [&] {
        if (cache_) {
            if (auto bytes = cache_->Read(name)) {
                if (auto entry = DecodeArtEntry(std::move(*bytes))) slot.entry = std::move(*entry);
            }
        }
        // A missing cache file and bytes that fail to decode both leave the entry empty, so both
        // end in painting and rewriting the file.
        if (slot.entry.image.Empty()) {
            slot.entry = slot.make();
            if (cache_) cache_->Write(name, EncodeArtEntry(slot.entry));
        }
        slot.make = nullptr;  // what it captured is not needed any more
        // Set last, once the entry is complete.
        slot.ready = true;
    });
    return slot.entry;
}

const ArtEntry* ArtLibrary::Find(std::string_view name) const {
    auto it = slots_.find(name);
    return it == slots_.end() ? nullptr : &Fill(it->first, *it->second);
}

const Image& ArtLibrary::Get(std::string_view name) const {
    // Static, so the returned reference outlives the call.
    static const Image empty;
    if (const ArtEntry* e = Find(name)) return e->image;
    Log::Error("No picture named " + std::string(name));
    return empty;
}

size_t ArtLibrary::Painted() const {
    // Reads the flags only, so counting never causes a picture to be painted.
    return size_t(std::count_if(slots_.begin(), slots_.end(),
                                [](const auto& s) { return s.second->ready.load(); }));
}

std::vector<std::string> ArtLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, slot] : slots_) names.push_back(name);
    return names;
}

const CarArtInfo& ArtLibrary::Car(int index) const {
    // Built on the first call, which the language makes safe between threads. An index of -1 gives
    // the first car and one past the end the last.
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
