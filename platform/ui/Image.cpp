#include "platform/ui/Image.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/ui/ImageMesh.h"
#include "platform/ui/UiDrawContext.h"

namespace dw::ui {

void Image::Draw(UiDrawContext& ctx, const RectF& rect, const Affine& toScreen,
                 float groupAlpha) const {
    const Color c = DrawColor(groupAlpha);
    if (c.a <= 0.f) return;
    const std::string& name = overrideSprite.empty() ? sprite : overrideSprite;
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
            if (preserveAspect && pic && pic->size.x > 0 && pic->size.y > 0) {
                const float s = std::min(rect.w / pic->size.x, rect.h / pic->size.y);
                r = {rect.x + (rect.w - pic->size.x * s) * 0.5f,
                     rect.y + (rect.h - pic->size.y * s) * 0.5f, pic->size.x * s, pic->size.y * s};
            }
            mesh.AddQuad(r, {0, 0, 1, 1}, c);
            break;
        }
    }
    ctx.DrawMesh(tex, std::move(mesh.vertices), mesh.indices, toScreen);
}

}  // namespace dw::ui
