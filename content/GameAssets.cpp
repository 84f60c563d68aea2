/*
 * Fills a GameAssets either by making both libraries up front or by loading them through two disk
 * caches tied to a build key.
 */
#include "content/GameAssets.h"

#include <future>

namespace dw {

GameAssets GameAssets::Generate(int threads) {
    // Sounds are made on their own thread while this one paints; get() below waits for them.
    auto sounds =
        std::async(std::launch::async, [threads] { return SoundLibrary::Generate(threads); });
    ArtLibrary art = ArtLibrary::Generate(threads);
    return GameAssets{nullptr, nullptr, std::move(art), sounds.get()};
}

GameAssets GameAssets::Load(const std::filesystem::path& cacheDir, const std::string& buildKey) {
    GameAssets assets;
    if (!cacheDir.empty() && !buildKey.empty()) {
        assets.artCache = std::make_unique<FileCache>(cacheDir / "art", buildKey);
        assets.soundCache = std::make_unique<FileCache>(cacheDir / "sounds", buildKey);
    }
    // The libraries receive plain pointers to the caches. The caches live on the heap, so these
    // stay valid when the GameAssets is moved; without a folder or key they are null.
    assets.art = ArtLibrary::Lazy(assets.artCache.get());
    assets.sounds = SoundLibrary::Load(assets.soundCache.get());
    return assets;
}

}  // namespace dw
