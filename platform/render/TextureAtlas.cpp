#include "platform/render/TextureAtlas.h"

#include <algorithm>

#include "platform/render/Image.h"

namespace dw {

TextureAtlas::TextureAtlas(RenderDevice& device, int pageSize, int largest)
    : device_(&device), pageSize_(pageSize), largest_(std::min(largest, pageSize - 2)) {}

TextureAtlas::~TextureAtlas() {
    Clear();
}

std::optional<TextureAtlas::Place> TextureAtlas::Add(const Image& image) {
    if (image.Empty() || image.width > largest_ || image.height > largest_) return std::nullopt;
    const int w = image.width + 2, h = image.height + 2;
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    if (page && page->x + w > pageSize_) {  // next shelf
        page->shelfY += page->shelfHeight;
        page->shelfHeight = 0;
        page->x = 0;
    }
    if (!page || page->shelfY + h > pageSize_) {
        const TextureId texture = device_->CreateTexture(Image(pageSize_, pageSize_));
        if (!texture) return std::nullopt;
        pages_.push_back({texture});
        page = &pages_.back();
    }
    const int x = page->x, y = page->shelfY;
    device_->UpdateTextureRegion(page->texture, x, y, image.Framed());
    page->x += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    return Place{page->texture, {float(x + 1), float(y + 1)}};
}

void TextureAtlas::Clear() {
    for (const Page& p : pages_) device_->DestroyTexture(p.texture);
    pages_.clear();
}

}  // namespace dw
