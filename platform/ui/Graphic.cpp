/*
 * Finds the rect on its own object and multiplies colours per channel, so a zero alpha factor
 * hides the graphic.
 */
#include "platform/ui/Graphic.h"
#include "platform/core/SceneObject.h"

#include "platform/ui/UiRect.h"

namespace dw::ui {

UiRect* Graphic::rect() const {
    return GetComponent<UiRect>();
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b,
            color.a * tint_.a * groupAlpha};
}

}  // namespace dw::ui
