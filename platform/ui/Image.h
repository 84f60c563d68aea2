#pragma once
// A picture or a flat colour filling its rect: stretched whole, nine-sliced (corners keep
// their size, edges and middle stretch) or filled part-way for bars and radial timers.

#include <optional>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiPicture.h"

namespace dw::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    /// Picture name in the game's picture set; empty draws a flat `color`.
    std::string sprite;
    /// Region of the picture in texels; empty (zero size) for the whole picture.
    RectF spriteRect;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    /// Part shown, 0..1 (values outside are clamped when drawn).
    float fillAmount = 1.f;
    bool fillClockwise = true;
    /// Keeps the picture's proportions inside the rect (Simple only).
    bool preserveAspect = false;
    /// Reference units per picture pixel for the slice borders.
    float borderScale = 1.f;
    /// Replaces the picture's own nine-slice border.
    std::optional<UiInsets> border;

    /// Shown instead of `sprite` while set (pressed and disabled pictures of a widget).
    std::string overrideSprite;

    /// Shows a world sprite's picture region (e.g. a car's small picture on a handle).
    void SetSprite(const Sprite& s);

    void Draw(UiDrawContext& ctx, const RectF& rect, const Affine& toScreen,
              float groupAlpha) const override;
};

}  // namespace dw::ui
