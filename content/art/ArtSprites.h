#pragma once
// The bridge from the generated pictures to the renderer: sprites that carry an art
// entry's size, pivot and scale, and the texture library's source of pictures.

#include <string_view>

#include "content/art/ArtLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureLibrary.h"

namespace dw {

/// The whole picture `name` as a sprite (pivot and pixels per unit from its entry); an
/// invalid sprite, with an error line in the log, when there is no such picture.
Sprite ArtSprite(const ArtLibrary& art, std::string_view name);
/// Lets a texture library upload pictures of `art` (which must outlive it) on first use.
TextureLibrary::ImageSource ArtImageSource(const ArtLibrary& art);

}  // namespace dw
