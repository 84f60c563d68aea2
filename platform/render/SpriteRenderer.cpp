#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/DrawContext.h"
#include "platform/render/DrawPose.h"
#include "platform/render/ShapedDraw.h"

namespace dw {
namespace {

// Pictures of at least this many texels, on textures of their own, are drawn from a copy
// of their own at their size on screen (a row of hills), up to this size; smaller ones from
// a copy on the shared pages of copies.
constexpr int kResizedArea = 256 * 256;
constexpr int kMaxResized = 2048;

Bounds Enclose(const Vec2 (&p)[4]) {
    Vec2 lo = p[0], hi = p[0];
    for (const Vec2& v : p) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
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
    RectF src = sprite.rect;
    const PictureRegion region = RegionFor(ctx, px, src);
    if (!region) return;  // named but missing: logged once
    DrawShaped(ctx.device, region, src, px, tint, ctx.vertices, ctx.indices);
}

PictureRegion SpriteRenderer::RegionFor(DrawContext& ctx, Vec2 (&px)[4], RectF& src) {
    const PictureRegion region = ctx.textures.Region(sprite.texture);
    // Turned by a multiple of half a turn; sines of such angles round to a little off zero.
    constexpr float kUpright = 1e-3f;
    const bool upright =
        std::fabs(px[0].y - px[1].y) <= kUpright && std::fabs(px[0].x - px[3].x) <= kUpright;
    if (!region || !upright) {
        shownWidth_ = shownHeight_ = 0;
        return region;
    }
    const float kx = std::fabs(px[1].x - px[0].x) / sprite.rect.w;
    const float ky = std::fabs(px[3].y - px[0].y) / sprite.rect.h;
    const int width = region.shape->width, height = region.shape->height;
    const int w = static_cast<int>(std::lround(width * kx));
    const int h = static_cast<int>(std::lround(height * ky));
    const bool settled = w == shownWidth_ && h == shownHeight_;
    shownWidth_ = w;
    shownHeight_ = h;
    if (!settled || w < 1 || h < 1) return region;
    const float sx = float(w) / float(width), sy = float(h) / float(height);
    const RectF scaled{src.x * sx, src.y * sy, src.w * sx, src.h * sy};
    // Pictures sharing an atlas page (placed from texel 1 on) are small.
    const bool large =
        region.origin.x == 0.f && region.origin.y == 0.f && width * height >= kResizedArea;
    if (!large) {
        // A copy on the shared pages of copies, drawn at exactly its size (within half a
        // pixel of where it was) so every texel lands on one pixel.
        const PictureRegion copy = ctx.textures.ResizedOnAtlas(sprite.texture, w, h);
        if (!copy) return region;
        const Vec2 centre = (px[0] + px[2]) * 0.5f;
        const float hx = (px[1].x >= px[0].x ? 0.5f : -0.5f) * scaled.w;
        const float hy = (px[3].y >= px[0].y ? 0.5f : -0.5f) * scaled.h;
        px[0] = {centre.x - hx, centre.y - hy};
        px[1] = {centre.x + hx, centre.y - hy};
        px[2] = {centre.x + hx, centre.y + hy};
        px[3] = {centre.x - hx, centre.y + hy};
        src = scaled;
        return copy;
    }
    if ((w == width && h == height) || w > kMaxResized || h > kMaxResized) return region;
    const PictureRegion resized = ctx.textures.ResizedRegion(sprite.texture, w, h);
    if (!resized) return region;
    src = scaled;
    return resized;
}

}  // namespace dw
