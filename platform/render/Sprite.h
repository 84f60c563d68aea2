#pragma once
// A picture as the world shows it: a region of a named texture, its pivot and how many
// texels make one world unit. Sprites are plain values shared by renderers and widgets.

#include <string>

#include "platform/render/RenderDevice.h"

namespace dw {

/// Axis-aligned box in world units (y up).
struct Bounds {
    Vec2 center;
    Vec2 size;

    Vec2 extents() const { return size * 0.5f; }
    Vec2 min() const { return center - extents(); }
    Vec2 max() const { return center + extents(); }
    bool Intersects(const Bounds& o) const {
        const Vec2 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y;
    }
};

struct Sprite {
    /// Name of the picture in the TextureLibrary.
    std::string texture;
    /// Region of the picture in texels, origin at its top-left corner.
    RectF rect;
    /// Origin of the sprite inside the region: (0, 0) bottom-left, (1, 1) top-right.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    /// When set, drawn from this texture instead of looking `texture` up (pictures made at
    /// run time, such as rendered text).
    TextureId textureId;

    bool valid() const { return rect.w > 0.f && rect.h > 0.f && pixelsPerUnit > 0.f; }
    /// Size in world units at scale 1.
    Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    /// Bounds around the pivot (the object's origin) at scale 1.
    Bounds bounds() const {
        const Vec2 s = size();
        return {{(0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y}, s};
    }

    /// The whole of a `width` x `height` picture.
    static Sprite Whole(std::string texture, float width, float height, float pixelsPerUnit = 100.f,
                        Vec2 pivot = {0.5f, 0.5f}) {
        Sprite s;
        s.texture = std::move(texture);
        s.rect = {0.f, 0.f, width, height};
        s.pixelsPerUnit = pixelsPerUnit;
        s.pivot = pivot;
        return s;
    }
};

}  // namespace dw
