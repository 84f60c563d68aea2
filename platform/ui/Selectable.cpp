/*
 * Turns a control's state into the tint and override sprite of its target graphic. The canvas
 * groups' answer is stored first because IsInteractable reads it, and disabled wins over pressed.
 */
#include "platform/ui/Selectable.h"
#include "platform/core/SceneObject.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace dw::ui {

void Selectable::ApplyLook(bool groupAllows) {
    groupAllows_ = groupAllows;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // The cast to Image runs only when the target changes; later calls reuse lookImage_.
    if (lookGraphic_.get() != g) {  // a destroyed graphic's handle reads empty
        lookGraphic_ = g;
        lookImage_ = dynamic_cast<Image*>(g);
    }
    const bool on = IsInteractable();
    const bool pressed = pressed_ || heldByKey_;
    const Color tint = !on ? disabledColor : pressed ? pressedColor : normalColor;
    if (g->tint() != tint) g->SetTint(tint);
    if (lookImage_) {
        static const std::string kNone;
        // A state without its own picture selects kNone, so an earlier state's sprite does not
        // linger.
        const std::string& sprite = !on && !disabledSprite.empty()             ? disabledSprite
                                    : on && pressed && !pressedSprite.empty() ? pressedSprite
                                                                               : kNone;
        if (lookImage_->overrideSprite != sprite) lookImage_->overrideSprite = sprite;
    }
}

}  // namespace dw::ui
