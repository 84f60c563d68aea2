/*
 * Turns a table of named synthesis jobs into a map of finished 16-bit clips. Load first tries the
 * cache for each job, then a small pool of threads makes what is left, normalises it, converts it
 * and writes it back. Jobs and clips share one index, so workers fill separate slots without a
 * lock, and the map is built only after they have joined. Lookups afterwards only read the map. A
 * cache entry that does not decode is treated like a missing one.
 */
#include "content/sounds/SoundLibrary.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include "content/sounds/EffectSounds.h"
#include "content/sounds/MusicSounds.h"
#include "platform/core/FileCache.h"
#include "platform/core/Log.h"

namespace dw {
namespace {

// The name serves as both cache key and lookup key. Changing what make or peakDb produces under
// the same name leaves an existing cache entry readable as before.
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
    // The lambda captures i by value because it runs later, after this loop has ended and possibly
    // on another thread.
    for (int i = 0; i < 4; ++i)
        jobs.push_back(
            {"shock" + std::to_string(i), [i] { return sounds::Shock(i); }, -4.f, false});
    return jobs;
}

// Rate, channels, then the samples, all little-endian.
std::vector<std::uint8_t> EncodeClip(const AudioClip& clip) {
    std::vector<std::uint8_t> out;
    out.reserve(8 + clip.samples.size() * 2);
    for (std::uint32_t v : {std::uint32_t(clip.sampleRate), std::uint32_t(clip.channels)})
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    // Going through uint16 gives negative samples a defined bit pattern: -2 becomes 0xFFFE and is
    // stored as FE, FF.
    for (int16_t s : clip.samples) {
        out.push_back(std::uint8_t(std::uint16_t(s)));
        out.push_back(std::uint8_t(std::uint16_t(s) >> 8));
    }
    return out;
}

std::optional<AudioClip> DecodeClip(const std::vector<std::uint8_t>& bytes, std::string name) {
    // An 8-byte header and two bytes per sample make any valid size even and at least 8.
    if (bytes.size() < 8 || bytes.size() % 2 != 0) return std::nullopt;
    auto word = [&](size_t at) {
        return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
               std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
    };
    AudioClip clip;
    clip.sampleRate = int(word(0));
    clip.channels = int(word(4));
    // Load does not resample or mix down, so a clip in another format is refused and synthesised
    // again.
    if (clip.sampleRate != synth::kRate || clip.channels != 1) return std::nullopt;
    clip.samples.resize((bytes.size() - 8) / 2);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(clip.samples.data(), bytes.data() + 8, bytes.size() - 8);
    } else {
        for (size_t i = 0; i < clip.samples.size(); ++i)
            clip.samples[i] = int16_t(std::uint16_t(bytes[8 + 2 * i] | bytes[9 + 2 * i] << 8));
    }
    clip.name = std::move(name);
    return clip;
}

// IsLoop relies on this list, so a new looping sound has to be named here too.
bool IsLoopName(std::string_view name) {
    return name == "engine" || name == "music_menu" || name == "music_level";
}

}  // namespace

// With no cache, every job is synthesised and nothing is written.
SoundLibrary SoundLibrary::Generate(int threads) { return Load(nullptr, threads); }

SoundLibrary SoundLibrary::Load(const FileCache* cache, int threads) {
    std::vector<SoundJob> jobs = Jobs();
    std::vector<AudioClip> clips(jobs.size());
    std::vector<size_t> todo;
    for (size_t i = 0; i < jobs.size(); ++i) {
        std::optional<AudioClip> kept;
        if (cache)
            if (auto bytes = cache->Read(jobs[i].name)) kept = DecodeClip(*bytes, jobs[i].name);
        if (kept)
            clips[i] = std::move(*kept);
        else
            todo.push_back(i);
    }
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    if (threads <= 0) threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    threads = std::clamp(threads, 1, int(std::max<size_t>(todo.size(), 1)));
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each position to exactly one worker, so a thread that
        // finishes early simply takes the next job.
        for (size_t k = next++; k < todo.size(); k = next++) {
            const SoundJob& job = jobs[todo[k]];
            synth::Buffer buf = job.make();
            NormalizePeak(buf, job.peakDb);
            clips[todo[k]] = ClipFromFloats(buf, synth::kRate, 1, job.name);
            // Workers may reach this at the same time, so Write has to allow concurrent calls with
            // different names.
            if (cache) cache->Write(job.name, EncodeClip(clips[todo[k]]));
        }
    };
    if (!todo.empty()) {
        std::vector<std::thread> pool;
        // Starts at 1 because the calling thread is a worker too. The lambda refers to locals of
        // this function, so the threads must be joined before it returns.
        for (int t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
    }
    SoundLibrary lib;
    for (AudioClip& c : clips) {
        // Copied out first, since the clip that holds the name is moved into the map.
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
    // Static, so the returned reference stays valid after the call.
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
