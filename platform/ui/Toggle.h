#pragma once
// An on/off check box: a click flips it; the check mark graphic shows while it is on.

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace dw::ui {

class Toggle : public Selectable {
  public:
    /// Called with the new state whenever it changes.
    UiEvent<bool> onValueChanged;
    /// The check mark; enabled exactly while the toggle is on.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    /// Changes the state and tells the listeners (nothing happens when it is the same).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerInfo& p) override;
    void Submit() override {
        if (IsInteractable()) SetIsOn(!isOn_);
    }
    void OnActivated() override { Show(); }

  private:
    void Show();
    bool isOn_ = false;
};

}  // namespace dw::ui
