#pragma once
// A value between a minimum and a maximum shown as a bar: the fill rect grows from the
// left edge to the value and the handle sits at its end. Every write is clamped to the
// range (and rounded with wholeNumbers); dragging an interactable slider sets it.

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace dw::ui {

class Image;
class UiRect;

class Slider : public Selectable {
  public:
    UiEvent<float> onValueChanged;
    /// The fill's rect, stretched from the left of its parent to the value.
    Ref<UiRect> fillRect;
    /// The handle's rect, anchored at the value inside its parent (the slide area).
    Ref<UiRect> handleRect;
    bool wholeNumbers = false;

    float value() const { return value_; }
    /// Clamps (and rounds) `v`, then tells the listeners if the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    /// Sets the range (swapped if given backwards) and clamps the value into it.
    void SetRange(float min, float max);
    /// Where the value lies in the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    /// The image on the fill rect (its colour is the bar's colour), or nullptr.
    Image* fillImage() const;

    void OnPointerDown(const PointerInfo& p) override;
    void OnPointerDrag(const PointerInfo& p) override;
    void OnPointerUp(const PointerInfo&) override { SetPressed(false); }
    void OnPointerCancel() override { SetPressed(false); }
    void OnActivated() override { UpdateVisuals(); }
    /// Moves a tenth of the range (one step for whole numbers).
    bool Step(int direction) override;

  private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 pixel);

    float min_ = 0.f;
    float max_ = 1.f;
    float value_ = 0.f;
};

}  // namespace dw::ui
