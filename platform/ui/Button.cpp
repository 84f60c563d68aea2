/*
 * Counts the pointers holding the button, so that onPress fires for the first one down and
 * onRelease when the last one lifts or a cancel drops them all.
 */
#include "platform/ui/Button.h"
#include "platform/core/SceneObject.h"

namespace dw::ui {

void Button::OnPointerDown(const PointerInfo&) {
    if (!IsInteractable()) return;
    // A second finger on a held button does not press it twice.
    if (holders_++ > 0) return;
    SetPressed(true);
    onPress.Invoke();
}

void Button::OnPointerUp(const PointerInfo&) {
    // No press was counted, for instance because it came while the button was disabled.
    if (holders_ == 0) return;
    if (--holders_ > 0) return;
    SetPressed(false);
    onRelease.Invoke();
}

void Button::OnPointerClick(const PointerInfo&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Submit() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerCancel() {
    if (holders_ == 0) return;
    holders_ = 0;
    SetPressed(false);
    onRelease.Invoke();
}

}  // namespace dw::ui
