#pragma once
// Base of the widgets the player operates (button, toggle, slider, input field): the
// interactable switch and the looks it gives its target graphic — tinted darker while
// pressed, faded while not interactable, or other pictures for those states.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vec.h"
#include "platform/ui/PointerTarget.h"

namespace dw::ui {

class Graphic;
class Image;

class Selectable : public Component, public PointerTarget {
  public:
    /// Active selectables are tracked by the engine (the UI system reads them from there).
    static constexpr TrackKind kTracked{"Selectable"};
    Selectable() { TrackAs(kTracked); }

    bool interactable = true;
    /// The graphic that shows the widget's state (usually the image on the same object).
    Ref<Graphic> targetGraphic;

    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Optional pictures for the image target in those states.
    std::string pressedSprite;
    std::string disabledSprite;

    /// Interactable itself and not switched off by a canvas group above.
    bool IsInteractable() const { return interactable && groupAllows_; }
    /// Held down by a pointer right now.
    bool isPressed() const { return pressed_; }

    bool AcceptsPointer() const override { return IsInteractable(); }

    /// Gives the target graphic the look of the current state, with what the canvas
    /// groups above allow; writes nothing when the graphic already shows it. Called by the
    /// UI system before routing and before drawing.
    void ApplyLook(bool groupAllows);

    /// Moved in the hierarchy since the UI system last asked (it then recomputes which
    /// canvas and groups lie above); clears the mark.
    bool TakeMoved() {
        const bool moved = moved_;
        moved_ = false;
        return moved;
    }
    void OnTransformChanged(bool) override { moved_ = true; }

    // --- keyboard and gamepad ---
    /// Takes the focus ring when keys or a pad move between widgets. Controls driven by
    /// their own keys (a level's pedals) are left out.
    bool navigable = true;
    /// Focused first on a screen where it is reachable (the home screen's DRIVE).
    bool focusFirst = false;
    /// What a click does, done from the keyboard or a pad (Enter, Space, the A button).
    virtual void Submit() {}
    /// Left (-1) or right (+1) pressed while focused; true when the widget used it (a
    /// slider moves), false to move the focus instead.
    virtual bool Step(int direction) {
        (void)direction;
        return false;
    }
    /// Shows the pressed look while a key or pad drives what this control drives.
    void SetHeldByKey(bool held) { heldByKey_ = held; }

  protected:
    void SetPressed(bool on) { pressed_ = on; }

  private:
    bool pressed_ = false;
    bool heldByKey_ = false;
    bool groupAllows_ = true;
    bool moved_ = false;
    // The target graphic as last seen, and the same seen as an image (or null).
    Ref<Graphic> lookGraphic_;
    Image* lookImage_ = nullptr;
};

}  // namespace dw::ui
