#pragma once
// Named pictures on the device: each Image is uploaded once, the first time something
// draws it, and then handed out by name as a TextureId, with the shape of its pixels
// (PictureShape) worked out at the same time.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/PictureShape.h"
#include "platform/render/RenderDevice.h"

namespace dw {

/// Where a sprite's picture is drawn from.
struct PictureRegion {
    TextureId texture;
    /// Texel position of the picture's top-left corner in `texture`.
    Vec2 origin;
    /// The picture's shape; set whenever `texture` is.
    const PictureShape* shape = nullptr;
    explicit operator bool() const { return static_cast<bool>(texture); }
};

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
    /// The picture of `name` as sprites draw it, uploaded on first use like Get; empty when
    /// the name is unknown. The shape stays valid until the picture is replaced or cleared.
    PictureRegion Region(std::string_view name);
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
    struct Entry {
        TextureId texture;
        PictureShape shape;
    };
    Entry* Find(std::string_view name);

    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> textures_;
    std::unordered_set<std::string, Hash, std::equal_to<>> missing_;
};

}  // namespace dw
