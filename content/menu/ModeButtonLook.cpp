/*
 * Recolours the caption after each frame's updates, by comparing the image's current sprite with
 * the "off" one.
 */
#include "content/menu/ModeButtonLook.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace dw {

void ModeButtonLook::LateUpdate() {
    const auto* image = GetComponent<ui::Image>();
    if (!image || !caption) return;
    caption->color = image->sprite == offSprite ? offColor : onColor;
}

}  // namespace dw
