#include "level/ControlsHint.h"

#include "platform/core/Engine.h"
#include "platform/core/Translator.h"
#include "platform/ui/Text.h"

namespace dw {

std::string ControlsHint::For(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard:
            return N_("Up/W gas  ·  Down/S reverse  ·  Left/A, Right/D tilt  ·  Space jump  ·  Q "
                      "boost  ·  Esc/P pause");
        case InputDevice::Gamepad:
            return N_("Stick up gas, down reverse, left and right tilt  ·  A jump  ·  X/RB boost  "
                      "·  Start pause");
        case InputDevice::Pointer:
            break;
    }
    return {};
}

void ControlsHint::OnEnable() {
    shown_ = 0.f;
}

void ControlsHint::Update() {
    ui::Text* t = text.get();
    if (!t) return;
    shown_ += engine().time().unscaledDeltaTime;
    const std::string line = For(engine().input().lastDevice());
    const bool show = !line.empty() && (showSeconds <= 0.f || shown_ < showSeconds);
    if (show) t->SetText(line);
    t->enabled = show;
}

}  // namespace dw
