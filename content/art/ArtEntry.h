#pragma once
// One generated picture with what a sprite or a widget needs to place it.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Path.h"

namespace dw {

/// Nine-slice border in pixels: the corners of this size keep their shape when a widget
/// stretches the picture; the edges stretch along one axis, the middle along both.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Any() const { return left || top || right || bottom; }
};

struct ArtEntry {
    Image image;
    /// Picture pixels per world unit when shown as a sprite (world size = pixels / this).
    float pixelsPerUnit = 100.f;
    /// The sprite's origin, in pixels from the picture's top-left corner.
    Pt pivot;
    /// Nine-slice border; zero for pictures that scale as a whole.
    Insets border;
};

/// The entry as bytes (for keeping it between runs) and back; nullopt when the bytes do not
/// hold a whole entry.
std::vector<std::uint8_t> EncodeArtEntry(const ArtEntry& entry);
std::optional<ArtEntry> DecodeArtEntry(std::span<const std::uint8_t> bytes);
std::optional<ArtEntry> DecodeArtEntry(std::vector<std::uint8_t>&& bytes);

/// A picture to paint, by name; jobs are independent so they may run on any thread.
struct ArtJob {
    std::string name;
    std::function<ArtEntry()> make;
};

/// An entry whose pivot is the picture's centre.
inline ArtEntry Centred(Image image, float pixelsPerUnit = 100.f) {
    ArtEntry e;
    e.pivot = {image.width * 0.5f, image.height * 0.5f};
    e.image = std::move(image);
    e.pixelsPerUnit = pixelsPerUnit;
    return e;
}

}  // namespace dw
