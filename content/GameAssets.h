#pragma once
// The pictures and sounds the game generates, handed to every scene builder. The
// application makes them once and keeps them for the whole run.

#include <filesystem>
#include <memory>
#include <string>

#include "content/art/ArtLibrary.h"
#include "content/sounds/SoundLibrary.h"
#include "platform/core/FileCache.h"

namespace dw {

struct GameAssets {
    /// Where pictures and sounds of earlier runs are kept; empty when nothing is kept.
    std::unique_ptr<FileCache> artCache, soundCache;
    ArtLibrary art;
    SoundLibrary sounds;

    /// Generates both libraries now, using up to `threads` threads (0: as many as the
    /// machine has).
    static GameAssets Generate(int threads = 0);
    /// The sounds now and each picture when a scene first asks for it, both read back from
    /// `cacheDir` where a run of the build `buildKey` made them (and kept there once made).
    /// An empty folder or key keeps nothing: everything is generated.
    static GameAssets Load(const std::filesystem::path& cacheDir, const std::string& buildKey);
};

}  // namespace dw
