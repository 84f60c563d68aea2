/*
 * Looks pictures up in an `ArtLibrary` by name, turning an entry into a whole-picture sprite or
 * handing out a pointer to its image.
 */
#include "content/art/ArtSprites.h"

#include <string>

#include "platform/core/Log.h"

namespace dw {

Sprite ArtSprite(const ArtLibrary& art, std::string_view name) {
    const ArtEntry* e = art.Find(name);
    // Refusing an empty picture also keeps `w` and `h` from being zero in the pivot division.
    if (!e || e->image.Empty()) {
        Log::Error("no picture named \"" + std::string(name) + "\"");
        return {};
    }
    const float w = static_cast<float>(e->image.width), h = static_cast<float>(e->image.height);
    // Art pivots count pixels from the top-left; sprite pivots are fractions from bottom-left.
    return Sprite::Whole(std::string(name), w, h, e->pixelsPerUnit,
                         {e->pivot.x / w, 1.f - e->pivot.y / h});
}

TextureLibrary::ImageSource ArtImageSource(const ArtLibrary& art) {
    return [&art](std::string_view name) -> const Image* {
        const ArtEntry* e = art.Find(name);
        return e ? &e->image : nullptr;
    };
}

}  // namespace dw
