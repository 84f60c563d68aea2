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
        device_->UpdateTexture(it->second, image);
        return it->second;
    }
    const TextureId id = device_->CreateTexture(image);
    if (id) {
        textures_.emplace(name, id);
        missing_.erase(name);
    }
    return id;
}

TextureId TextureLibrary::Get(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (missing_.find(name) != missing_.end()) return {};
    const Image* image = source_ ? source_(name) : nullptr;
    if (!image || image->Empty()) {
        Log::Error("no picture named \"" + std::string(name) + "\"");
        missing_.emplace(name);
        return {};
    }
    return Add(std::string(name), *image);
}

bool TextureLibrary::Loaded(std::string_view name) const {
    return textures_.find(name) != textures_.end();
}

Vec2 TextureLibrary::Size(std::string_view name) {
    const TextureId id = Get(name);
    return id ? device_->TextureSize(id) : Vec2{};
}

void TextureLibrary::Clear() {
    for (auto& [name, id] : textures_) device_->DestroyTexture(id);
    textures_.clear();
    missing_.clear();
}

}  // namespace dw
