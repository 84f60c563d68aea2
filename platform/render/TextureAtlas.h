#pragma once
// Small pictures packed side by side on shared page textures, so sprites of different
// pictures can be drawn in one call. Each picture is copied with its edge texels repeated
// once around it, so filtered sampling at its edges reads what it would read from a
// texture of its own.

#include <optional>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace dw {

struct Image;

class TextureAtlas {
  public:
    /// A picture's place: the page and the texel position of its top-left corner there.
    struct Place {
        TextureId page;
        Vec2 origin;
    };

    /// `device` is not owned and must outlive the atlas. Pictures up to `largest` texels a
    /// side go on pages of `pageSize` x `pageSize`.
    explicit TextureAtlas(RenderDevice& device, int pageSize = 1024, int largest = 256);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// Copies `image` onto a page (a new one when the last is full); nullopt when the
    /// picture is too large for the atlas or the device cannot make a page.
    std::optional<Place> Add(const Image& image);
    /// Frees every page.
    void Clear();
    int pages() const { return static_cast<int>(pages_.size()); }
    int pageSize() const { return pageSize_; }

  private:
    struct Page {
        TextureId texture;
        int x = 0, shelfY = 0, shelfHeight = 0;  // the shelf being filled
    };
    RenderDevice* device_;
    int pageSize_;
    int largest_;
    std::vector<Page> pages_;
};

}  // namespace dw
