#pragma once
// A push button. onClick fires when a pointer goes down and comes up on it; onPress and
// onRelease frame the hold (on-screen gas and tilt act while held). Each pointer keeps
// its own button: gas held with one finger stays held while another finger taps tilt.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace dw::ui {

class Button : public Selectable {
  public:
    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;

    void OnPointerDown(const PointerInfo& p) override;
    void OnPointerUp(const PointerInfo& p) override;
    void OnPointerClick(const PointerInfo& p) override;
    void OnPointerCancel() override;
    void Submit() override;

  private:
    int holders_ = 0;  // pointers holding it down
};

}  // namespace dw::ui
