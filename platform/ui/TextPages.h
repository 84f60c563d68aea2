#pragma once
// Text pictures share page textures, so the interface's texts draw in few calls. A text
// keeps its slot while its new picture fits there; slots given up are reused, and a page
// whose slots are all given up is freed. Each picture is stored with its edge texels
// repeated once around it, so filtered sampling reads what a texture of its own would.

#include <vector>

#include "platform/render/RenderDevice.h"

namespace dw {
struct Image;
}

namespace dw::ui {

class TextPages {
  public:
    struct Slot {
        TextureId page;
        int x = 0, y = 0, w = 0, h = 0;  // the slot, frame included
        explicit operator bool() const { return static_cast<bool>(page); }
        /// Texel position of the stored picture's top-left corner on the page.
        Vec2 origin() const { return {float(x + 1), float(y + 1)}; }
    };

    /// `device` is not owned and must outlive the pages.
    explicit TextPages(RenderDevice& device, int pageSize = 1024, int largestWidth = 640,
                       int largestHeight = 160);
    ~TextPages();
    TextPages(const TextPages&) = delete;
    TextPages& operator=(const TextPages&) = delete;

    /// Stores `image` in `slot` when it fits there, else gives the slot up and finds
    /// another; an empty slot when the picture is too large for the pages.
    Slot Store(const Image& image, Slot slot);
    /// Gives a slot up (an empty one is ignored).
    void Free(Slot slot);
    int pages() const;

  private:
    struct Page {
        TextureId texture;
        int x = 0, shelfY = 0, shelfHeight = 0;  // the shelf being filled
        int used = 0;                            // slots handed out and not given up
    };
    Page* PageOf(TextureId texture);
    Slot Allocate(int w, int h);

    RenderDevice* device_;
    int pageSize_, largestWidth_, largestHeight_;
    std::vector<Page> pages_;
    std::vector<Slot> free_;
};

}  // namespace dw::ui
