#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/render/DrawContext.h"
#include "platform/render/DrawPose.h"
#include "platform/render/PictureShape.h"

namespace dw {
namespace {

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Times(Rgba c, Color tint) {
    return {c.r / 255.f * tint.r, c.g / 255.f * tint.g, c.b / 255.f * tint.b, c.a / 255.f * tint.a};
}

// The drawn quad as a map from the sprite's region (texels) to window pixels.
struct QuadMap {
    Vec2 origin, across, down;  // the region's top-left corner, and its top and left sides
    RectF rect;

    Vec2 At(float x, float y) const {
        return origin + across * ((x - rect.x) / rect.w) + down * ((y - rect.y) / rect.h);
    }
    void Corners(float x0, float y0, float x1, float y1, Vec2 (&out)[4]) const {
        out[0] = At(x0, y0);
        out[1] = At(x1, y0);
        out[2] = At(x1, y1);
        out[3] = At(x0, y1);
    }
};

// Colour of a gradient picture at `y` texels from its top, as filtered sampling reads it.
Color GradientAt(const std::vector<PictureShape::Stop>& stops, float y, Color tint) {
    if (y <= stops.front().y) return Times(stops.front().color, tint);
    for (size_t k = 1; k < stops.size(); ++k)
        if (y <= stops[k].y) {
            const float t = (y - stops[k - 1].y) / (stops[k].y - stops[k - 1].y);
            return Lerp(Times(stops[k - 1].color, tint), Times(stops[k].color, tint), t);
        }
    return Times(stops.back().color, tint);
}

Bounds Enclose(const Vec2 (&p)[4]) {
    Vec2 lo = p[0], hi = p[0];
    for (const Vec2& v : p) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

void DrawBands(DrawContext& ctx, const PictureRegion& region, const QuadMap& map, Color tint) {
    // Only the parts of the picture that show are drawn; its opaque parts say so, so the
    // device can draw them without blending and skip what they hide.
    const RectF& r = map.rect;
    const bool solid = tint.a >= 1.f;
    for (const PictureShape::Band& b : region.shape->bands) {
        const float x0 = std::max(r.x, float(b.x0)), x1 = std::min(r.x + r.w, float(b.x1));
        if (x1 <= x0) continue;
        auto piece = [&](float y0, float y1, Coverage coverage) {
            y0 = std::max(y0, r.y);
            y1 = std::min(y1, r.y + r.h);
            if (y1 <= y0) return;
            Vec2 c[4];
            map.Corners(x0, y0, x1, y1, c);
            const RectF src{x0 + region.origin.x, y0 + region.origin.y, x1 - x0, y1 - y0};
            ctx.device.DrawQuad(region.texture, src, c, tint, coverage);
        };
        if (!solid || b.opaqueBottom <= b.opaqueTop) {
            piece(float(b.top), float(b.bottom), Coverage::Blended);
            continue;
        }
        piece(float(b.top), float(b.opaqueTop), Coverage::Blended);
        piece(float(b.opaqueTop), float(b.opaqueBottom), Coverage::Opaque);
        piece(float(b.opaqueBottom), float(b.bottom), Coverage::Blended);
    }
}

void DrawGradient(DrawContext& ctx, const PictureRegion& region, const QuadMap& map, Color tint) {
    // Rows of one colour each: coloured strips between the stops draw the same picture
    // without reading a texture.
    const auto& stops = region.shape->gradient;
    const RectF& r = map.rect;
    std::vector<float> cuts{r.y};
    for (const PictureShape::Stop& s : stops)
        if (s.y > r.y && s.y < r.y + r.h) cuts.push_back(s.y);
    cuts.push_back(r.y + r.h);
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const float y0 = cuts[k], y1 = cuts[k + 1];
        const Color top = GradientAt(stops, y0, tint), bottom = GradientAt(stops, y1, tint);
        Vec2 c[4];
        map.Corners(r.x, y0, r.x + r.w, y1, c);
        const int base = static_cast<int>(ctx.vertices.size());
        ctx.vertices.push_back({c[0], top, {}});
        ctx.vertices.push_back({c[1], top, {}});
        ctx.vertices.push_back({c[2], bottom, {}});
        ctx.vertices.push_back({c[3], bottom, {}});
        for (int i : {0, 1, 2, 0, 2, 3}) ctx.indices.push_back(base + i);
    }
    ctx.Flush({});
}

}  // namespace

void SpriteRenderer::Corners(const DrawPose& pose, Vec2 (&out)[4]) const {
    const Bounds b = sprite.bounds();
    Vec2 lo = b.min(), hi = b.max();
    if (flipX) std::swap(lo.x, hi.x);
    if (flipY) std::swap(lo.y, hi.y);
    out[0] = pose.Apply({lo.x, hi.y});
    out[1] = pose.Apply({hi.x, hi.y});
    out[2] = pose.Apply({hi.x, lo.y});
    out[3] = pose.Apply({lo.x, lo.y});
}

Bounds SpriteRenderer::bounds() const {
    const SceneObject& o = gameObject();
    const Vec3 s = o.lossyScale();
    const DrawPose pose{o.position().xy(), o.rotation(), {s.x, s.y}};
    Vec2 c[4];
    Corners(pose, c);
    return Enclose(c);
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!sprite.valid() || tint.a <= 0.f) return;
    Vec2 world[4];
    Corners(PoseForDrawing(gameObject(), ctx.alpha), world);
    if (!Enclose(world).Intersects(ctx.view.visible())) return;
    Vec2 px[4];
    for (int i = 0; i < 4; ++i) px[i] = ctx.view.WorldToPixel(world[i]);
    if (sprite.textureId || sprite.texture.empty()) {
        ctx.device.DrawQuad(sprite.textureId, sprite.rect, px, tint);
        return;
    }
    const PictureRegion region = ctx.textures.Region(sprite.texture);
    if (!region) return;  // named but missing: logged once
    const QuadMap map{px[0], px[1] - px[0], px[3] - px[0], sprite.rect};
    if (!region.shape->gradient.empty())
        DrawGradient(ctx, region, map, tint);
    else
        DrawBands(ctx, region, map, tint);
}

}  // namespace dw
