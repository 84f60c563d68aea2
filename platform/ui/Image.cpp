/*
 * Turns an image's settings into triangles at each draw and keeps no geometry between frames, so a
 * changed field shows at the next draw. Draw resolves the picture name, builds a mesh in the
 * rect's own frame by image type, and hands it over once with the transform to window pixels.
 */
#include "platform/ui/Image.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/ui/ImageMesh.h"
#include "platform/ui/UiDrawContext.h"

namespace dw::ui {

void Image::SetSprite(const Sprite& s) {
    sprite = s.texture;
    spriteRect = s.rect;
}

void Image::Draw(UiDrawContext& ctx, const RectF& rect, const Affine& toScreen,
                 float groupAlpha) const {
    const Color c = DrawColor(groupAlpha);
    if (c.a <= 0.f) return;
    const std::string& name = overrideSprite.empty() ? sprite : overrideSprite;
    // With no picture found the default texture id is used and the shape is still built, so code
    // below must test `pic` before reading its size.
    const UiDrawContext::Picture* pic = name.empty() ? nullptr : ctx.FindPicture(name);
    const TextureId tex = pic ? pic->texture : TextureId{};
    Mesh mesh;
    switch (type) {
        case ImageType::Sliced: {
            const UiInsets b = border.value_or(pic ? pic->border : UiInsets{});
            if (pic && b.Any()) {
                mesh = SlicedMesh(rect, pic->size, b, borderScale, c);
                break;
            }
            mesh.AddQuad(rect, {0, 0, 1, 1}, c);
            break;
        }
        case ImageType::Filled:
            mesh = FilledMesh(rect, fillMethod, fillOrigin, fillAmount, fillClockwise, c);
            break;
        case ImageType::Simple: {
            RectF r = rect;
            const bool region = spriteRect.w > 0.f && spriteRect.h > 0.f;
            const Vec2 shown = region ? Vec2{spriteRect.w, spriteRect.h} : pic ? pic->size : Vec2{};
            if (preserveAspect && pic && shown.x > 0 && shown.y > 0) {
                // The smaller ratio fits both axes: a 50 by 50 picture in a 200 by 100 rect scales
                // by 2 and sits 50 from the left.
                const float s = std::min(rect.w / shown.x, rect.h / shown.y);
                r = {rect.x + (rect.w - shown.x * s) * 0.5f, rect.y + (rect.h - shown.y * s) * 0.5f,
                     shown.x * s, shown.y * s};
            }
            RectF uv{0, 0, 1, 1};
            // The region belongs to `sprite`, so an override picture is sampled whole.
            if (pic && region && overrideSprite.empty())
                uv = {spriteRect.x / pic->size.x, spriteRect.y / pic->size.y,
                      spriteRect.w / pic->size.x, spriteRect.h / pic->size.y};
            mesh.AddQuad(r, uv, c);
            break;
        }
    }
    ctx.DrawMesh(tex, std::move(mesh.vertices), mesh.indices, toScreen);
}

}  // namespace dw::ui
