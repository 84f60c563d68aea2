/*
 * Keeps a value inside a range and shows it through the anchors of the fill and handle rects.
 * Keys, pointers and callers all end in Set, which clamps, stores, moves the visuals and only then
 * tells the listeners, so a listener already reads the new value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace dw::ui {

bool Slider::Step(int direction) {
    if (!IsInteractable()) return false;
    // A range of 0 to 5 moves by 0.5 a step, or by 1 with wholeNumbers. At an end of the range the
    // step still counts as used, so the focus stays here.
    const float step = wholeNumbers ? 1.f : (max_ - min_) / 10.f;
    SetValue(value_ + step * float(direction));
    return true;
}

float Slider::Clamp(float v) const {
    // NaN would pass through std::clamp, as comparisons with it are false.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float c = Clamp(v);
    const bool changed = c != value_;
    value_ = c;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetRange(float min, float max) {
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    // Listeners hear of a new range only if it moves the value: 0.8 cut to a maximum of 0.5 does.
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range reads as 0 instead of dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * t);
}

Image* Slider::fillImage() const {
    UiRect* r = fillRect.get();
    return r ? r->GetComponent<Image>() : nullptr;
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (UiRect* f = fillRect.get()) {
        // With no offset or extra size the fill spans exactly its anchors: 3 in 0 to 12 covers the
        // left quarter.
        f->anchorMin = {0.f, 0.f};
        f->anchorMax = {t, 1.f};
        f->anchoredPosition = {};
        f->sizeDelta = {0.f, 0.f};
    }
    if (UiRect* h = handleRect.get()) {
        h->anchorMin = {t, 0.f};
        h->anchorMax = {t, 1.f};
        h->anchoredPosition = {};
    }
}

void Slider::SetFromPointer(Vec2 pixel) {
    // The handle's slide area when there is one, else the slider itself.
    const UiRect* area = nullptr;
    if (UiRect* h = handleRect.get(); h && h->gameObject().parent())
        area = h->gameObject().parent()->GetComponent<UiRect>();
    if (!area) area = GetComponent<UiRect>();
    if (!area) return;
    const RectF r = area->LocalRect();
    const Vec2 p = area->ScreenToLocal(pixel);
    // With r.x = -100 and r.w = 200, a local x of 50 gives 0.75. Past either end the fraction
    // leaves 0..1 and Clamp brings the value back.
    if (r.w > 0.f) SetNormalizedValue((p.x - r.x) / r.w);
}

void Slider::OnPointerDown(const PointerInfo& p) {
    if (!IsInteractable()) return;
    SetPressed(true);
    SetFromPointer(p.position);
}

void Slider::OnPointerDrag(const PointerInfo& p) {
    if (IsInteractable() && isPressed()) SetFromPointer(p.position);
}

}  // namespace dw::ui
