#pragma once
// An on-screen stick at a fixed place: the pointer that goes down on the base drives the
// knob, and the stick reports the knob's offset from the centre as −1..1 on each axis
// (x right, y up), held inside the unit circle. Lifting that pointer recentres it to 0.
// Any dead zone is the reader's choice.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerTarget.h"

namespace dw::ui {

class UiRect;

class Joystick : public Component, public PointerTarget {
  public:
    /// The knob's rect (a child of the base, anchored at its centre).
    Ref<UiRect> knob;
    /// How far the knob travels, as a fraction of the base's half size.
    float handleRange = 1.f;

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vec2 Direction() const { return input_; }
    /// Held by a pointer right now.
    bool isHeld() const { return pointer_ >= 0; }

    bool AcceptsPointer() const override { return true; }
    void OnPointerDown(const PointerInfo& p) override;
    void OnPointerDrag(const PointerInfo& p) override;
    void OnPointerUp(const PointerInfo& p) override;
    void OnPointerCancel() override;
    void OnDeactivated() override { OnPointerCancel(); }

  private:
    void Follow(Vec2 pixel);
    void Place();

    Vec2 input_;
    int pointer_ = -1;
};

}  // namespace dw::ui
