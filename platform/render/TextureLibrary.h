#pragma once
// Named pictures on the device: each Image is uploaded once, the first time something
// draws it, and then handed out by name as a TextureId.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/RenderDevice.h"

namespace dw {

class TextureLibrary {
  public:
    /// Where named pictures come from (the game's art); nullptr when the name is unknown.
    /// The returned picture only needs to live until the upload returns.
    using ImageSource = std::function<const Image*(std::string_view name)>;

    /// `device` is not owned and must outlive the library.
    explicit TextureLibrary(RenderDevice& device, ImageSource source = {});
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    void SetSource(ImageSource source) { source_ = std::move(source); }

    /// Uploads `image` under `name` now, replacing a texture of that name.
    TextureId Add(const std::string& name, const Image& image);
    /// The texture of `name`, uploaded from the source on first use. An unknown name gives
    /// an empty id and one error line in the log (not one per frame).
    TextureId Get(std::string_view name);
    /// True when `name` is uploaded already (no upload is attempted).
    bool Loaded(std::string_view name) const;
    /// Size in texels of the texture of `name` (uploading it if needed); zero when unknown.
    Vec2 Size(std::string_view name);
    /// Frees every texture.
    void Clear();

    RenderDevice& device() const { return *device_; }
    int size() const { return static_cast<int>(textures_.size()); }

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    RenderDevice* device_;
    ImageSource source_;
    std::unordered_map<std::string, TextureId, Hash, std::equal_to<>> textures_;
    std::unordered_set<std::string, Hash, std::equal_to<>> missing_;
};

}  // namespace dw
