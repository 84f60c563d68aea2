#pragma once
// Every sound of the game, synthesised once at start-up (or read back from the cache an
// earlier run of the same build filled) and looked up by name.
//
// Names: "engine" (loop), "coin", "checkpoint", "crash", "start_beep0", "start_beep1" (low),
// "start_beep2" (high, the go beep), "click", "shock0".."shock3", "start_level",
// "music_menu" (loop), "music_level" (loop). Short effects peak at -3 dBFS (thumps -4),
// the dense ones lower so they sound as loud (engine and beeps -8, level start -6); the
// music sits under the effects (peaks -8 and -7 dBFS, about -20 dBFS RMS). All 44.1 kHz
// mono 16-bit.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace dw {

class FileCache;

class SoundLibrary {
  public:
    /// Synthesises every sound on up to `threads` threads (0: one per core, at most 8).
    static SoundLibrary Generate(int threads = 0);
    /// The same sounds, read back from `cache` where a run of this build made them before
    /// (the rest synthesised and kept there).
    static SoundLibrary Load(const FileCache* cache, int threads = 0);

    /// The clip of that name, or nullptr.
    const AudioClip* Find(std::string_view name) const;
    /// The clip of that name; an empty clip (and an error line in the log) if none.
    const AudioClip& Get(std::string_view name) const;
    /// True for the sounds made to repeat seamlessly (engine and music).
    bool IsLoop(std::string_view name) const;
    std::vector<std::string> Names() const;
    size_t Size() const { return clips_.size(); }

  private:
    std::map<std::string, AudioClip, std::less<>> clips_;
};

}  // namespace dw
