/*
 * Packs pictures in rows, called shelves, from left to right and top to bottom, on one current
 * page at a time. Add moves to a new shelf when the row is full and to another page when the
 * height runs out; earlier pages are not revisited until Restart rewinds to the first. HasRoom
 * repeats Add's arithmetic without changing anything, so the two must change together.
 */
#include "platform/render/TextureAtlas.h"

#include <algorithm>

#include "platform/render/Image.h"

namespace dw {

// The cap of pageSize - 2 leaves room for the border, so a picture that passes Fits always fits an
// empty page.
TextureAtlas::TextureAtlas(RenderDevice& device, int pageSize, int largest, int maxPages)
    : device_(&device),
      pageSize_(pageSize),
      largest_(std::min(largest, pageSize - 2)),
      maxPages_(maxPages) {}

TextureAtlas::~TextureAtlas() {
    Clear();
}

std::optional<TextureAtlas::Place> TextureAtlas::Add(const Image& image) {
    if (image.Empty() || !Fits(image.width, image.height)) return std::nullopt;
    const int w = image.width + 2, h = image.height + 2;
    Page* page = pages_.empty() ? nullptr : &pages_[current_];
    // With 1024-texel pages and x at 900, a 200-wide picture needs 202 texels and would end at
    // 1102, so it starts a new shelf.
    if (page && page->x + w > pageSize_) {  // next shelf
        page->shelfY += page->shelfHeight;
        page->shelfHeight = 0;
        page->x = 0;
    }
    if (!page || page->shelfY + h > pageSize_) {
        const size_t next = page ? current_ + 1 : 0;
        if (next < pages_.size()) {  // kept from before a restart
            // Naming only the texture puts the shelf position back to zero.
            pages_[next] = {pages_[next].texture};
        } else {
            if (maxPages_ > 0 && static_cast<int>(pages_.size()) >= maxPages_) return std::nullopt;
            const TextureId texture = device_->CreateTexture(Image(pageSize_, pageSize_));
            if (!texture) return std::nullopt;
            pages_.push_back({texture});
        }
        current_ = next;
        // Taken again because push_back may have moved the pages.
        page = &pages_[current_];
    }
    const int x = page->x, y = page->shelfY;
    device_->UpdateTextureRegion(page->texture, x, y, image.Framed());
    page->x += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    // Skips the border, so the origin is the picture's own first texel.
    return Place{page->texture, {float(x + 1), float(y + 1)}};
}

bool TextureAtlas::HasRoom(int width, int height) const {
    if (!Fits(width, height)) return false;
    const bool newPage = current_ + 1 < pages_.size() || maxPages_ <= 0 ||
                         static_cast<int>(pages_.size()) < maxPages_;
    if (pages_.empty()) return newPage;
    const Page& page = pages_[current_];
    const int w = width + 2, h = height + 2;
    const int shelfY = page.x + w > pageSize_ ? page.shelfY + page.shelfHeight : page.shelfY;
    return shelfY + h <= pageSize_ || newPage;
}

void TextureAtlas::Restart() {
    current_ = 0;
    // Later pages are rewound when Add reaches them.
    if (!pages_.empty()) pages_[0] = {pages_[0].texture};
}

void TextureAtlas::Clear() {
    for (const Page& p : pages_) device_->DestroyTexture(p.texture);
    pages_.clear();
    current_ = 0;
}

}  // namespace dw
