#pragma once
// Draws a sprite at its object's world pose and scale, tinted by a colour.

#include "platform/render/ColorTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureLibrary.h"

namespace dw {

class SpriteRenderer : public Renderer, public ColorTarget {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite s, int order = 0) : sprite(std::move(s)) {
        sortingOrder = order;
    }

    Sprite sprite;
    /// Multiplies the picture; alpha fades it.
    Color tint = Color::White();
    /// Mirrors the picture left to right about the pivot.
    bool flipX = false;
    bool flipY = false;

    Color color() const override { return tint; }
    void SetColor(Color c) override { tint = c; }

    /// World-space box around the drawn sprite (object pose, rotation and lossy scale).
    Bounds bounds() const;

    void Draw(DrawContext& ctx) override;

  private:
    /// The picture to draw from: for a large picture shown upright at another size, a copy
    /// at that size once it has stayed so for a frame (one that keeps changing size, say
    /// growing in, is drawn filtered from the picture itself).
    PictureRegion RegionFor(DrawContext& ctx, const Vec2 (&px)[4], RectF& src);

    /// The four world corners (top-left, top-right, bottom-right, bottom-left) for a pose.
    void Corners(const struct DrawPose& pose, Vec2 (&out)[4]) const;

    int shownWidth_ = 0, shownHeight_ = 0;  // the picture's size on screen last frame
};

}  // namespace dw
