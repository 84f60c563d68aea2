#include "platform/ui/Selectable.h"
#include "platform/core/SceneObject.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace dw::ui {

void Selectable::ApplyLook(bool groupAllows) {
    groupAllows_ = groupAllows;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    const bool on = IsInteractable();
    g->SetTint(!on ? disabledColor : pressed_ ? pressedColor : normalColor);
    if (auto* img = dynamic_cast<Image*>(g)) {
        img->overrideSprite = !on && !disabledSprite.empty()             ? disabledSprite
                              : on && pressed_ && !pressedSprite.empty() ? pressedSprite
                                                                         : std::string();
    }
}

}  // namespace dw::ui
