#pragma once
// Draws a stretch of ground: the area under a surface line, filled with a colour or a
// tiled texture, and a strip (grass, sand, snow) hanging down from the surface.
//
// The surface is kept sorted by x, so a frame draws only the points the camera sees: a
// binary search finds the visible span and nothing outside it is sent to the device.
// Terrain objects are not rotated; their position and scale apply.

#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace dw {

class TerrainRenderer : public Renderer {
  public:
    /// The top surface in local units, in any order (it is sorted by x here); the ground
    /// fills from it down to `bottom`.
    void SetSurface(std::vector<Vec2> points, float bottom);
    const std::vector<Vec2>& surface() const { return surface_; }
    float bottom() const { return bottom_; }

    /// Fill: the colour multiplies the texture when one is named.
    Color fillColor = Color::Hex(0x8a5a35);
    std::string fillTexture;
    /// World units one repeat of the fill texture covers.
    Vec2 fillTileSize{4.f, 4.f};

    /// Surface strip; no strip when edgeWidth is 0.
    Color edgeColor = Color::Hex(0x5aa83c);
    std::string edgeTexture;
    float edgeWidth = 0.4f;
    /// Length along x of one repeat of the strip texture.
    float edgeTileLength = 2.f;

    /// Indices of the first and last surface points needed to draw local x from `xMin` to
    /// `xMax`: the points inside plus one beyond each side. Empty (first > last) when the
    /// range misses the surface.
    struct Span {
        int first = 0;
        int last = -1;
        bool empty() const { return first > last; }
        int count() const { return empty() ? 0 : last - first + 1; }
    };
    Span VisibleSpan(float xMin, float xMax) const;
    /// Surface height at local x (clamped to the ends).
    float SurfaceY(float x) const;

    void Draw(DrawContext& ctx) override;
    /// Vertices sent to the device by the last Draw.
    int lastVertexCount() const { return lastVertices_; }

  private:
    struct Frame;
    void DrawFlatFill(DrawContext& ctx, const Frame& f);
    void DrawTiledFill(DrawContext& ctx, const Frame& f, TextureId texture);
    void DrawEdge(DrawContext& ctx, const Frame& f, TextureId texture);

    std::vector<Vec2> surface_;
    float bottom_ = -10.f;
    int lastVertices_ = 0;
    int shownTileWidth_ = 0, shownTileHeight_ = 0;  // a fill repeat's size on screen last frame
};

}  // namespace dw
