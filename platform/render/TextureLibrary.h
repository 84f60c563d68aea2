#pragma once
// Named pictures on the device: each Image is uploaded once, the first time something
// draws it, and then handed out by name, with the shape of its pixels (PictureShape)
// worked out at the same time. Sprites ask for a region: small pictures from the source
// share atlas pages, so sprites of different pictures draw in one call. Tiling fills and
// other whole-texture uses ask for a texture of the picture's own.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/PictureShape.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextureAtlas.h"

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

    /// Uploads `image` under `name` now, as a texture of its own, replacing a picture of
    /// that name.
    TextureId Add(const std::string& name, const Image& image);
    /// The texture of its own of `name` (texture coordinates 0..1 cover the picture),
    /// uploaded from the source on first use. An unknown name gives an empty id and one
    /// error line in the log (not one per frame).
    TextureId Get(std::string_view name);
    /// The picture of `name` as sprites draw it: on an atlas page when it is small, else
    /// its own texture; uploaded on first use like Get, empty when the name is unknown.
    /// The shape stays valid until the picture is replaced or cleared.
    PictureRegion Region(std::string_view name);
    /// `name` as a texture of its own resampled to `width` x `height` texels, for a picture
    /// shown at that size: drawn texel for pixel, a software renderer reads one texel a
    /// pixel instead of filtering four. Made on first use; asking for another size replaces
    /// it. Empty when the name is unknown or the picture did not come from the source.
    TextureId Resized(std::string_view name, int width, int height);
    /// The same copy as a sprite draws it, with the copy's own shape.
    PictureRegion ResizedRegion(std::string_view name, int width, int height);
    /// `name` resampled to `width` x `height` texels on a page shared with other such
    /// copies, for a sprite shown upright at that size: sprites of different pictures still
    /// draw in one call a page, and each reads one texel a pixel. Made once for each size;
    /// when the pages are full and have been asked for copies a while, they are filled
    /// again from the start and every copy made before is given up. Empty when the copy does not
    /// fit (too large, or the pages are full) or the name is unknown or not from the
    /// source. The shape stays valid until the next copy is made.
    PictureRegion ResizedOnAtlas(std::string_view name, int width, int height);
    /// True when `name` is uploaded already (no upload is attempted).
    bool Loaded(std::string_view name) const;
    /// Size in texels of the picture `name` (loading it if needed); zero when unknown.
    Vec2 Size(std::string_view name);
    /// Frees every texture.
    void Clear();

    RenderDevice& device() const { return *device_; }
    /// Pictures loaded.
    int size() const { return static_cast<int>(textures_.size()); }
    const TextureAtlas& atlas() const { return atlas_; }
    /// The pages of resized copies.
    const TextureAtlas& resizedAtlas() const { return resizedAtlas_; }

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Entry {
        PictureShape shape;
        TextureId texture;  // of its own
        TextureId page;     // or on the atlas
        TextureId resized;  // at the size last asked for
        int resizedWidth = 0, resizedHeight = 0;
        PictureShape resizedShape;  // worked out when a sprite first asks
        Vec2 origin;
        struct Copy {
            int width = 0, height = 0;
            TextureId page;
            Vec2 origin;
            PictureShape shape;
        };
        std::vector<Copy> copies;  // on the pages of resized copies
        bool fromSource = false;
    };
    /// The entry of `name`, loaded from the source (shape only, nothing uploaded) if new.
    Entry* Find(std::string_view name);
    const Image* SourceImage(std::string_view name) const;

    RenderDevice* device_;
    ImageSource source_;
    /// Copies on the resized pages since they were last filled from the start.
    void ForgetCopies();

    TextureAtlas atlas_;
    TextureAtlas resizedAtlas_;
    long copiesMade_ = 0, asked_ = 0;  // since the pages of copies last started over
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> textures_;
    std::unordered_set<std::string, Hash, std::equal_to<>> missing_;
};

}  // namespace dw
