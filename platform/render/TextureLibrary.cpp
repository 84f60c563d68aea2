#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace dw {

namespace {

// Pages for copies of pictures at their size on screen: the size of the atlas's own, taking
// copies up to half a page a side, and a few of them at most, so a sprite whose size
// changes in steps cannot use memory without end.
constexpr int kResizedPage = 1024;
constexpr int kResizedLargest = 512;
constexpr int kResizedPages = 4;
// Copies on the pages at most, however small: their shapes take memory too.
constexpr long kMaxCopies = 1024;
// Sprites asking for copies, for each copy made, before full pages may start over: a
// second or so of frames.
constexpr long kAsksBeforeStartingOver = 60;

}  // namespace

TextureLibrary::TextureLibrary(RenderDevice& device, ImageSource source)
    : device_(&device),
      source_(std::move(source)),
      atlas_(device),
      resizedAtlas_(device, kResizedPage, kResizedLargest, kResizedPages) {}

TextureLibrary::~TextureLibrary() {
    Clear();
}

TextureId TextureLibrary::Add(const std::string& name, const Image& image) {
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        Entry& e = it->second;
        e.shape = PictureShape::Of(image);
        e.page = {};  // its old place on the atlas is left unused
        e.fromSource = false;
        if (e.resized) device_->DestroyTexture(e.resized);
        e.resized = {};
        e.copies.clear();
        if (e.texture) {
            device_->UpdateTexture(e.texture, image);
        } else {
            e.texture = device_->CreateTexture(image);
        }
        return e.texture;
    }
    const TextureId id = device_->CreateTexture(image);
    if (id) {
        Entry e;
        e.shape = PictureShape::Of(image);
        e.texture = id;
        textures_.emplace(name, std::move(e));
        missing_.erase(name);
    }
    return id;
}

const Image* TextureLibrary::SourceImage(std::string_view name) const {
    const Image* image = source_ ? source_(name) : nullptr;
    return image && !image->Empty() ? image : nullptr;
}

TextureLibrary::Entry* TextureLibrary::Find(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return &it->second;
    if (missing_.find(name) != missing_.end()) return nullptr;
    const Image* image = SourceImage(name);
    if (!image) {
        Log::Error("no picture named \"" + std::string(name) + "\"");
        missing_.emplace(name);
        return nullptr;
    }
    Entry e;
    e.shape = PictureShape::Of(*image);
    e.fromSource = true;
    return &textures_.emplace(std::string(name), std::move(e)).first->second;
}

TextureId TextureLibrary::Get(std::string_view name) {
    Entry* e = Find(name);
    if (!e) return {};
    if (!e->texture && e->fromSource)
        if (const Image* image = SourceImage(name)) e->texture = device_->CreateTexture(*image);
    return e->texture;
}

PictureRegion TextureLibrary::Region(std::string_view name) {
    Entry* e = Find(name);
    if (!e) return {};
    if (!e->page && !e->texture && e->fromSource)
        if (const Image* image = SourceImage(name))
            if (auto place = atlas_.Add(*image)) {
                e->page = place->page;
                e->origin = place->origin;
            }
    if (e->page) return {e->page, e->origin, &e->shape};
    const TextureId own = Get(name);
    if (!own) return {};
    return {own, {}, &e->shape};
}

TextureId TextureLibrary::Resized(std::string_view name, int width, int height) {
    Entry* e = Find(name);
    if (!e || !e->fromSource || width <= 0 || height <= 0) return {};
    if (e->resized && e->resizedWidth == width && e->resizedHeight == height) return e->resized;
    const Image* image = SourceImage(name);
    if (!image) return {};
    if (e->resized) device_->DestroyTexture(e->resized);
    e->resized = device_->CreateTexture(image->Resized(width, height));
    e->resizedWidth = width;
    e->resizedHeight = height;
    e->resizedShape = {};
    return e->resized;
}

PictureRegion TextureLibrary::ResizedRegion(std::string_view name, int width, int height) {
    const TextureId texture = Resized(name, width, height);
    if (!texture) return {};
    Entry* e = Find(name);
    if (e->resizedShape.width != width || e->resizedShape.height != height)
        if (const Image* image = SourceImage(name))
            e->resizedShape = PictureShape::Of(image->Resized(width, height));
    return {texture, {}, &e->resizedShape};
}

PictureRegion TextureLibrary::ResizedOnAtlas(std::string_view name, int width, int height) {
    if (!resizedAtlas_.Fits(width, height)) return {};
    Entry* e = Find(name);
    if (!e || !e->fromSource) return {};
    ++asked_;
    for (const Entry::Copy& c : e->copies)
        if (c.width == width && c.height == height) return {c.page, c.origin, &c.shape};
    if (copiesMade_ >= kMaxCopies || !resizedAtlas_.HasRoom(width, height)) {
        // Every page full: start them over once they have been asked for copies a while,
        // so a view that needs more copies than the pages hold does not make them again
        // every frame (what finds no room draws filtered from the picture meanwhile).
        if (asked_ < kAsksBeforeStartingOver * copiesMade_) return {};
        resizedAtlas_.Restart();
        ForgetCopies();
    }
    const Image* image = SourceImage(name);
    if (!image) return {};
    const Image copy = image->Sampled(width, height);
    const auto place = resizedAtlas_.Add(copy);
    if (!place) return {};
    ++copiesMade_;
    // As many bands across as the picture has, so the copy is trimmed as closely on screen.
    const int bandWidth =
        std::max(1, static_cast<int>(std::lround(float(PictureShape::kBandWidth) * float(width) /
                                                 float(image->width))));
    e->copies.push_back(
        {width, height, place->page, place->origin, PictureShape::Of(copy, bandWidth)});
    const Entry::Copy& c = e->copies.back();
    return {c.page, c.origin, &c.shape};
}

void TextureLibrary::ForgetCopies() {
    for (auto& [name, e] : textures_) e.copies.clear();
    copiesMade_ = asked_ = 0;
}

bool TextureLibrary::Loaded(std::string_view name) const {
    auto it = textures_.find(name);
    return it != textures_.end() && (it->second.texture || it->second.page);
}

Vec2 TextureLibrary::Size(std::string_view name) {
    const Entry* e = Find(name);
    return e ? Vec2{float(e->shape.width), float(e->shape.height)} : Vec2{};
}

void TextureLibrary::Clear() {
    for (auto& [name, e] : textures_) {
        if (e.texture) device_->DestroyTexture(e.texture);
        if (e.resized) device_->DestroyTexture(e.resized);
    }
    textures_.clear();
    missing_.clear();
    atlas_.Clear();
    resizedAtlas_.Clear();
    copiesMade_ = asked_ = 0;
}

}  // namespace dw
