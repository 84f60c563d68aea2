/*
 * Converts a pointer's window position into a stick value and moves the knob to match. Follow
 * stores the value and Place derives the knob from it, so the knob shows the clamped value, not
 * the raw pointer. A release of the driving pointer, a cancel and deactivation share one reset.
 */
#include "platform/ui/Joystick.h"
#include "platform/core/SceneObject.h"

#include <cmath>

#include "platform/ui/UiRect.h"

namespace dw::ui {

void Joystick::Follow(Vec2 pixel) {
    const UiRect* base = GetComponent<UiRect>();
    if (!base) return;
    const RectF r = base->LocalRect();
    const Vec2 p = base->ScreenToLocal(pixel);
    const float rx = r.w * 0.5f * handleRange, ry = r.h * 0.5f * handleRange;
    // With a base 200 wide and a range of 0.5, rx is 50, so a pointer 25 right of centre reads
    // 0.5. A zero range reads 0.
    Vec2 d{rx > 0 ? (p.x - (r.x + r.w * 0.5f)) / rx : 0.f,
           ry > 0 ? -(p.y - (r.y + r.h * 0.5f)) / ry : 0.f};
    const float len = d.Length();
    if (len > 1.f) d = d / len;
    input_ = d;
    Place();
}

void Joystick::Place() {
    UiRect* k = knob.get();
    const UiRect* base = GetComponent<UiRect>();
    if (!k || !base) return;
    const RectF r = base->LocalRect();
    k->anchorMin = k->anchorMax = {0.5f, 0.5f};
    k->anchoredPosition = {input_.x * r.w * 0.5f * handleRange,
                           -input_.y * r.h * 0.5f * handleRange};
}

void Joystick::OnPointerDown(const PointerInfo& p) {
    if (pointer_ >= 0) return;  // one finger drives the stick
    pointer_ = p.pointerId;
    Follow(p.position);
}

void Joystick::OnPointerDrag(const PointerInfo& p) {
    if (p.pointerId == pointer_) Follow(p.position);
}

void Joystick::OnPointerUp(const PointerInfo& p) {
    if (p.pointerId == pointer_) OnPointerCancel();
}

void Joystick::OnPointerCancel() {
    pointer_ = -1;
    input_ = {};
    Place();
}

}  // namespace dw::ui
