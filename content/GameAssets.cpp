#include "content/GameAssets.h"

#include <future>

namespace dw {

GameAssets GameAssets::Generate(int threads) {
    auto sounds = std::async(std::launch::async, [threads] { return SoundLibrary::Generate(threads); });
    ArtLibrary art = ArtLibrary::Generate(threads);
    return GameAssets{std::move(art), sounds.get()};
}

}  // namespace dw
