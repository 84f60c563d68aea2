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
    /// side go on pages of `pageSize` x `pageSize`, at most `maxPages` of them (0: no limit).
    explicit TextureAtlas(RenderDevice& device, int pageSize = 1024, int largest = 256,
                          int maxPages = 0);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// Copies `image` onto a page (the next one when the current is full); nullopt when the
    /// picture is too large for the atlas, every page it may have is full or the device
    /// cannot make a page.
    std::optional<Place> Add(const Image& image);
    /// True when a picture of `width` x `height` is small enough for the pages.
    bool Fits(int width, int height) const {
        return width > 0 && height > 0 && width <= largest_ && height <= largest_;
    }
    /// True when Add would find room for a picture of `width` x `height`.
    bool HasRoom(int width, int height) const;
    /// Fills the pages again from the first, keeping their textures: every place handed
    /// out before is given up.
    void Restart();
    /// Frees every page.
    void Clear();
    int pages() const { return static_cast<int>(pages_.size()); }
    /// The most pages it makes (0: no limit).
    int maxPages() const { return maxPages_; }
    int pageSize() const { return pageSize_; }

  private:
    struct Page {
        TextureId texture;
        int x = 0, shelfY = 0, shelfHeight = 0;  // the shelf being filled
    };
    RenderDevice* device_;
    int pageSize_;
    int largest_;
    int maxPages_;
    std::vector<Page> pages_;
    size_t current_ = 0;  // the page being filled
};

}  // namespace dw
