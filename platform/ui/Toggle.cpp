/*
 * Stores the on/off state and keeps the check mark's enabled flag equal to it; listeners are
 * called last, when the mark already has the new state.
 */
#include "platform/ui/Toggle.h"
#include "platform/core/SceneObject.h"

#include "platform/ui/Graphic.h"

namespace dw::ui {

void Toggle::Show() {
    if (Graphic* g = graphic.get()) g->enabled = isOn_;
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Show();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerInfo&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace dw::ui
