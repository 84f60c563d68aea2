#include "platform/ui/TextPages.h"

#include <algorithm>

#include "platform/render/Image.h"

namespace dw::ui {
namespace {

// Slots come in steps, so a counter that gains a digit usually still fits.
int RoundUp(int v, int step) {
    return (v + step - 1) / step * step;
}

}  // namespace

TextPages::TextPages(RenderDevice& device, int pageSize, int largestWidth, int largestHeight)
    : device_(&device),
      pageSize_(pageSize),
      largestWidth_(std::min(largestWidth, pageSize - 2)),
      largestHeight_(std::min(largestHeight, pageSize - 2)) {}

TextPages::~TextPages() {
    for (const Page& p : pages_) device_->DestroyTexture(p.texture);
}

int TextPages::pages() const {
    return static_cast<int>(pages_.size());
}

TextPages::Page* TextPages::PageOf(TextureId texture) {
    for (Page& p : pages_)
        if (p.texture == texture) return &p;
    return nullptr;
}

TextPages::Slot TextPages::Allocate(int w, int h) {
    // The smallest slot given up that fits, else the end of the last shelf.
    auto best = free_.end();
    for (auto it = free_.begin(); it != free_.end(); ++it)
        if (it->w >= w && it->h >= h && (best == free_.end() || it->w * it->h < best->w * best->h))
            best = it;
    if (best != free_.end()) {
        const Slot s = *best;
        free_.erase(best);
        ++PageOf(s.page)->used;
        return s;
    }
    w = std::min(RoundUp(w, 16), pageSize_);
    h = std::min(RoundUp(h, 4), pageSize_);
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    if (page && page->x + w > pageSize_) {
        page->shelfY += page->shelfHeight;
        page->shelfHeight = 0;
        page->x = 0;
    }
    if (!page || page->shelfY + h > pageSize_) {
        const TextureId texture = device_->CreateTexture(Image(pageSize_, pageSize_));
        if (!texture) return {};
        pages_.push_back({texture});
        page = &pages_.back();
    }
    const Slot s{page->texture, page->x, page->shelfY, w, h};
    page->x += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    ++page->used;
    return s;
}

TextPages::Slot TextPages::Store(const Image& image, Slot slot) {
    const int w = image.width + 2, h = image.height + 2;
    if (image.Empty() || image.width > largestWidth_ || image.height > largestHeight_) {
        Free(slot);
        return {};
    }
    if (!slot || slot.w < w || slot.h < h) {
        // The new slot before the old one goes: a page holding only this text stays.
        const Slot grown = Allocate(w, h);
        Free(slot);
        slot = grown;
    }
    if (slot) device_->UpdateTextureRegion(slot.page, slot.x, slot.y, image.Framed());
    return slot;
}

void TextPages::Free(Slot slot) {
    if (!slot) return;
    Page* page = PageOf(slot.page);
    if (!page) return;
    free_.push_back(slot);
    if (--page->used > 0) return;
    // Nothing left on the page: it goes, and so do its slots.
    const TextureId gone = page->texture;
    device_->DestroyTexture(gone);
    std::erase_if(free_, [&](const Slot& s) { return s.page == gone; });
    std::erase_if(pages_, [&](const Page& p) { return p.texture == gone; });
}

}  // namespace dw::ui
