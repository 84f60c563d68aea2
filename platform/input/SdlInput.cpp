#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/SdlKeyTable.h"

namespace dw {
namespace {

constexpr float kAxisMax = 32767.f;

float AxisValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / kAxisMax, -1.f, 1.f);
}

}  // namespace

SdlInput::~SdlInput() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

Key SdlInput::KeyFromScancode(int scancode) {
    if (scancode == SDL_SCANCODE_KP_ENTER) return Key::Return;
    for (const SdlKey& k : SdlKeys())
        if (k.scancode == scancode) return k.key;
    return Key::Unknown;
}

Key SdlInput::KeyFromButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::Q;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        default:
            return Key::Unknown;
    }
}

void SdlInput::OpenControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (controllers_.count(id)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
            controllers_[id] = pad;
            Log::Info(std::string("controller connected: ") + SDL_GameControllerName(pad));
        }
    }
}

void SdlInput::Button(int button, bool down) {
    if (down) input_->NoteDevice(InputDevice::Gamepad);
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            dpad_[0] = down;
            return UpdateStick();
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            dpad_[1] = down;
            return UpdateStick();
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            dpad_[2] = down;
            return UpdateStick();
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            dpad_[3] = down;
            return UpdateStick();
        default:
            break;
    }
    const Key key = KeyFromButton(button);
    if (key == Key::Unknown) return;
    struct NotePad {  // after the key the button feeds
        Input* in;
        bool down;
        ~NotePad() {
            if (down) in->NoteDevice(InputDevice::Gamepad);
        }
    } note{input_, down};
    // Two buttons may share a key: it is held until both are let go.
    int& holds = buttonHolds_[static_cast<int>(key)];
    if (down) {
        if (holds++ == 0) input_->KeyDown(key);
    } else if (holds > 0 && --holds == 0) {
        input_->KeyUp(key);
    }
}

void SdlInput::UpdateStick() {
    const int dx = (dpad_[3] ? 1 : 0) - (dpad_[2] ? 1 : 0);
    const int dy = (dpad_[0] ? 1 : 0) - (dpad_[1] ? 1 : 0);
    if (dx != 0 || dy != 0)
        input_->SetStick(static_cast<float>(dx), static_cast<float>(dy));
    else
        input_->SetStick(axis_.x, axis_.y);
}

int SdlInput::PointerFor(std::int64_t finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1;  // the lowest pointer id no finger holds
    auto taken = [this](int candidate) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [candidate](const auto& f) { return f.second == candidate; });
    };
    while (taken(id)) ++id;
    fingers_[finger] = id;
    return id;
}

bool SdlInput::Handle(const SDL_Event& e, Vec2 scale, Vec2 drawable) {
    using Phase = PointerEvent::Phase;
    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat) input_->KeyDown(KeyFromScancode(e.key.keysym.scancode));
            return true;
        case SDL_KEYUP:
            input_->KeyUp(KeyFromScancode(e.key.keysym.scancode));
            return true;
        case SDL_TEXTINPUT:
            input_->PushText(e.text.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown_) return true;
            mouseDown_ = down;
            input_->PushPointer(
                {0, down ? Phase::Down : Phase::Up, e.button.x * scale.x, e.button.y * scale.y});
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
                input_->PushPointer({0, Phase::Move, e.motion.x * scale.x, e.motion.y * scale.y});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            const int id = PointerFor(e.tfinger.fingerId, down);
            if (id < 0) return true;
            const Phase phase = down                     ? Phase::Down
                                : e.type == SDL_FINGERUP ? Phase::Up
                                                         : Phase::Move;
            input_->PushPointer({id, phase, e.tfinger.x * drawable.x, e.tfinger.y * drawable.y});
            if (phase == Phase::Up) fingers_.erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenControllers();
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                Log::Info("controller disconnected");
                ReleaseAll();
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                axis_.x = AxisValue(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                axis_.y = -AxisValue(e.caxis.value);
            else
                return true;
            if (std::fabs(axis_.x) > 0.5f || std::fabs(axis_.y) > 0.5f)
                input_->NoteDevice(InputDevice::Gamepad);
            UpdateStick();
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Button(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        default:
            return false;
    }
}

void SdlInput::ReleaseAll() {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (buttonHolds_[k] > 0) input_->KeyUp(static_cast<Key>(k));
    buttonHolds_.fill(0);
    std::fill(std::begin(dpad_), std::end(dpad_), false);
    axis_ = {};
    if (mouseDown_) {
        mouseDown_ = false;
        input_->PushPointer({0, PointerEvent::Phase::Up, -1.f, -1.f});
    }
    for (const auto& [finger, id] : fingers_)
        input_->PushPointer({id, PointerEvent::Phase::Up, -1.f, -1.f});
    fingers_.clear();
    input_->ReleaseAll();
}

}  // namespace dw
