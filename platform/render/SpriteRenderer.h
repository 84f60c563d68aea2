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
    /// The picture to draw from: for a picture shown upright, a copy at its size on screen
    /// once that has held for a frame (one that keeps changing size, say growing in, or
    /// turns, is drawn filtered from the picture itself). `px` and `src` are changed to
    /// draw the copy.
    PictureRegion RegionFor(DrawContext& ctx, Vec2 (&px)[4], RectF& src);

    /// The four world corners (top-left, top-right, bottom-right, bottom-left) for a pose.
    void Corners(const struct DrawPose& pose, Vec2 (&out)[4]) const;

    int shownWidth_ = 0, shownHeight_ = 0;  // the picture's size on screen last frame
};

}  // namespace dw
