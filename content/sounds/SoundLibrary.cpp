#include "content/sounds/SoundLibrary.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "content/sounds/EffectSounds.h"
#include "content/sounds/MusicSounds.h"
#include "platform/core/Log.h"

namespace dw {
namespace {

struct SoundJob {
    std::string name;
    std::function<synth::Buffer()> make;
    float peakDb;
    bool loop;
};

// Peaks are set per sound so that loudness matches: dense sounds (the engine's steady
// rumble, pure beeps) peak lower than short percussive ones.
std::vector<SoundJob> Jobs() {
    // The music loops take longest: they start first.
    std::vector<SoundJob> jobs = {
        {"music_menu", sounds::MenuMusic, -8.f, true},
        {"music_level", sounds::LevelMusic, -7.f, true},
        {"engine", sounds::Engine, -8.f, true},
        {"coin", sounds::Coin, -3.f, false},
        {"checkpoint", sounds::Checkpoint, -3.f, false},
        {"crash", sounds::Crash, -3.f, false},
        {"start_beep0", [] { return sounds::StartBeep(false); }, -8.f, false},
        {"start_beep1", [] { return sounds::StartBeep(false); }, -8.f, false},
        {"start_beep2", [] { return sounds::StartBeep(true); }, -8.f, false},
        {"click", sounds::Click, -3.f, false},
        {"start_level", sounds::StartLevel, -6.f, false},
    };
    for (int i = 0; i < 4; ++i)
        jobs.push_back(
            {"shock" + std::to_string(i), [i] { return sounds::Shock(i); }, -4.f, false});
    return jobs;
}

bool IsLoopName(std::string_view name) {
    return name == "engine" || name == "music_menu" || name == "music_level";
}

}  // namespace

SoundLibrary SoundLibrary::Generate(int threads) {
    std::vector<SoundJob> jobs = Jobs();
    if (threads <= 0) threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    threads = std::clamp(threads, 1, int(jobs.size()));
    std::vector<AudioClip> clips(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            synth::Buffer buf = jobs[i].make();
            NormalizePeak(buf, jobs[i].peakDb);
            clips[i] = ClipFromFloats(buf, synth::kRate, 1, jobs[i].name);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    SoundLibrary lib;
    for (AudioClip& c : clips) {
        std::string name = c.name;
        lib.clips_.emplace(std::move(name), std::move(c));
    }
    return lib;
}

const AudioClip* SoundLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

const AudioClip& SoundLibrary::Get(std::string_view name) const {
    static const AudioClip empty;
    if (const AudioClip* c = Find(name)) return *c;
    Log::Error("No sound named " + std::string(name));
    return empty;
}

bool SoundLibrary::IsLoop(std::string_view name) const {
    return Find(name) && IsLoopName(name);
}

std::vector<std::string> SoundLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

}  // namespace dw
