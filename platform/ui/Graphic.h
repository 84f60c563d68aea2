#pragma once
// Base of everything a canvas draws (images, texts). A graphic fills its object's rect,
// and when `raycastTarget` is set it is what pointers hit: the hit then goes to the
// nearest widget up the hierarchy (the button, slider... the graphic belongs to).

#include "platform/core/Component.h"
#include "platform/core/Vec.h"
#include "platform/render/Path.h"
#include "platform/render/RenderDevice.h"

namespace dw::ui {

class UiRect;
class UiDrawContext;

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    /// A disabled graphic draws nothing and catches no pointer.
    bool enabled = true;

    UiRect* rect() const;

    /// Multiplies `color` when drawn; the widget that targets this graphic sets it to show
    /// its pressed and disabled looks.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    /// Colour as drawn: color × tint, alpha also × the canvas groups above.
    Color DrawColor(float groupAlpha) const;

    /// Draws into `rect` (this object's rect in its frame) with `toScreen` mapping that
    /// frame to window pixels. Called by the UI system in the render step only.
    virtual void Draw(UiDrawContext& ctx, const RectF& rect, const Affine& toScreen,
                      float groupAlpha) const = 0;
    /// Makes what Draw will read (texts make their pictures), called with the same
    /// arguments for every graphic of the frame before the first Draw.
    virtual void Prepare(UiDrawContext&, const RectF&, const Affine&, float) const {}
    /// Whether a point of this object's frame hits the graphic (the whole rect by default).
    virtual bool Hit(const RectF& rect, Vec2 local) const { return rect.Contains(local); }

  private:
    Color tint_ = Color::White();
};

}  // namespace dw::ui
