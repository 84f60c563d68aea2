#include "level/ControlsHint.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace dw {

std::string ControlsHint::For(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard:
            return "Up/W gas  \u00b7  Down/S reverse  \u00b7  Left/A, Right/D tilt  \u00b7  Space "
                   "jump  \u00b7  Q boost  \u00b7  Esc/P pause";
        case InputDevice::Gamepad:
            return "Stick up gas, down reverse, left and right tilt  \u00b7  A jump  \u00b7  X/RB "
                   "boost  \u00b7  Start pause";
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
