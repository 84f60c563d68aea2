#include "platform/render/TextureLibrary.h"

#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace dw {

TextureLibrary::TextureLibrary(RenderDevice& device, ImageSource source)
    : device_(&device), source_(std::move(source)) {}

TextureLibrary::~TextureLibrary() {
    Clear();
}

TextureId TextureLibrary::Add(const std::string& name, const Image& image) {
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        device_->UpdateTexture(it->second.texture, image);
        it->second.shape = PictureShape::Of(image);
        return it->second.texture;
    }
    const TextureId id = device_->CreateTexture(image);
    if (id) {
        textures_.emplace(name, Entry{id, PictureShape::Of(image)});
        missing_.erase(name);
    }
    return id;
}

TextureLibrary::Entry* TextureLibrary::Find(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return &it->second;
    if (missing_.find(name) != missing_.end()) return nullptr;
    const Image* image = source_ ? source_(name) : nullptr;
    if (!image || image->Empty()) {
        Log::Error("no picture named \"" + std::string(name) + "\"");
        missing_.emplace(name);
        return nullptr;
    }
    Add(std::string(name), *image);
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : &it->second;
}

TextureId TextureLibrary::Get(std::string_view name) {
    const Entry* e = Find(name);
    return e ? e->texture : TextureId{};
}

PictureRegion TextureLibrary::Region(std::string_view name) {
    const Entry* e = Find(name);
    if (!e) return {};
    return {e->texture, {}, &e->shape};
}

bool TextureLibrary::Loaded(std::string_view name) const {
    return textures_.find(name) != textures_.end();
}

Vec2 TextureLibrary::Size(std::string_view name) {
    const TextureId id = Get(name);
    return id ? device_->TextureSize(id) : Vec2{};
}

void TextureLibrary::Clear() {
    for (auto& [name, e] : textures_) device_->DestroyTexture(e.texture);
    textures_.clear();
    missing_.clear();
}

}  // namespace dw
