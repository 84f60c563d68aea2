/*
 * Each enable restarts the fade from transparent, and updates then raise alpha until it reaches 1.
 */
#include "level/PanelFadeIn.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"

namespace dw {

void PanelFadeIn::OnEnable() {
    if (group) group->alpha = 0.f;
}

void PanelFadeIn::Update() {
    if (!group || group->alpha >= 1.f) return;
    // A 0.03 s frame over 0.6 s adds 0.05; a duration of zero or less finishes at once.
    const float step = seconds > 0.f ? engine().time().unscaledDeltaTime / seconds : 1.f;
    group->alpha = std::min(1.f, group->alpha + step);
}

}  // namespace dw
