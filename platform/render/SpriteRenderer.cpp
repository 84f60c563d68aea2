#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/render/DrawContext.h"
#include "platform/render/DrawPose.h"
#include "platform/render/ShapedDraw.h"

namespace dw {
namespace {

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
    const PictureRegion region = ctx.textures.Region(sprite.texture);
    if (!region) return;  // named but missing: logged once
    DrawShaped(ctx.device, region, sprite.rect, px, tint, ctx.vertices, ctx.indices);
}

}  // namespace dw
