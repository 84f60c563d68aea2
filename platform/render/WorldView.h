#pragma once
// What a camera sees this frame: the mapping between world units (y up) and the
// device's pixels (origin top-left, y down).

#include "platform/render/Sprite.h"

namespace dw {

struct WorldView {
    Vec2 center;             ///< world point at the middle of the screen
    float halfHeight = 5.f;  ///< world units from the middle to the top edge
    Vec2 pixelSize{1280.f, 720.f};

    float pixelsPerUnit() const { return pixelSize.y / (2.f * halfHeight); }
    float halfWidth() const { return halfHeight * pixelSize.x / pixelSize.y; }
    /// The visible rectangle of the world.
    Bounds visible() const { return {center, {2.f * halfWidth(), 2.f * halfHeight}}; }

    Vec2 WorldToPixel(Vec2 w) const {
        const float k = pixelsPerUnit();
        return {(w.x - center.x) * k + pixelSize.x * 0.5f,
                pixelSize.y * 0.5f - (w.y - center.y) * k};
    }
    Vec2 PixelToWorld(Vec2 p) const {
        const float k = pixelsPerUnit();
        return {center.x + (p.x - pixelSize.x * 0.5f) / k,
                center.y + (pixelSize.y * 0.5f - p.y) / k};
    }
};

}  // namespace dw
