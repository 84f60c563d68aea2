#pragma once
// The drawing surface everything on screen goes through: textures made from Images,
// textured quads and triangle lists in window pixels. An SDL implementation draws;
// the null one (headless) only keeps count, so the same code runs in tests.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Vec.h"

namespace dw {

struct Image;

struct TextureId {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureId&) const = default;
};

/// Axis-aligned rectangle; in texels for texture regions, in pixels on screen.
struct RectF {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

struct Vertex {
    Vec2 position;  // window pixels, origin top-left
    Color color;    // multiplies the texture (or is the colour when untextured)
    Vec2 uv;        // 0..1 across the texture
};

/// What a draw promises about the pixels it covers. `Opaque`: every one of them ends fully
/// opaque (texture and colour), so the device may draw without blending and leave out what
/// the draw hides.
enum class Coverage { Blended, Opaque };

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    /// Uploads an image; the device owns the texture until DestroyTexture.
    virtual TextureId CreateTexture(const Image& image) = 0;
    virtual void UpdateTexture(TextureId texture, const Image& image) = 0;
    /// Copies `image` into the texture with its top-left corner at texel (x, y); nothing
    /// is written unless it fits inside.
    virtual void UpdateTextureRegion(TextureId texture, int x, int y, const Image& image) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    /// Size of a texture in texels.
    virtual Vec2 TextureSize(TextureId texture) const = 0;

    /// Drawable size in pixels (HiDPI aware).
    virtual Vec2 OutputSize() const = 0;

    virtual void Clear(Color color) = 0;
    /// Draws the `src` region of `texture` (texels) into the quad with corners
    /// `corners` (top-left, top-right, bottom-right, bottom-left) tinted by `tint`.
    virtual void DrawQuad(TextureId texture, RectF src, const Vec2 (&corners)[4], Color tint,
                          Coverage coverage = Coverage::Blended) = 0;
    /// Triangle list; `texture` may be empty for flat colour.
    virtual void DrawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) = 0;
    /// Restricts drawing to a pixel rectangle; nullopt lifts the clip.
    virtual void SetClip(std::optional<RectF> clip) = 0;
    virtual void Present() = 0;
    /// Copies the last drawn frame; false when the device cannot (headless).
    virtual bool ReadPixels(Image& out) = 0;

    /// Draw calls since the last Present (for tests and benchmarks).
    virtual int drawCallsThisFrame() const = 0;
};

}  // namespace dw
