#include "platform/input/Input.h"

#include <cmath>

namespace dw {
namespace {

constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kNames = {
    "Unknown", "Up",     "Down",   "Left",      "Right", "W",   "A",  "S", "D",
    "Space",   "Q",      "Escape", "Return",    "Backspace", "Tab", "F11", "P",
    "Z",       "Y"};

float Pair(bool plus, bool minus) { return (plus ? 1.f : 0.f) - (minus ? 1.f : 0.f); }

}  // namespace

Key KeyFromName(std::string_view name) {
    for (int i = 1; i < static_cast<int>(Key::Count); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return Key::Unknown;
}

std::string_view KeyName(Key key) { return kNames[static_cast<int>(key)]; }

float Input::GetAxisRaw(std::string_view axis) const {
    float keys = 0.f;
    float stick = 0.f;
    if (axis == "Horizontal") {
        keys = Pair(GetKey(Key::Right) || GetKey(Key::D), GetKey(Key::Left) || GetKey(Key::A));
        stick = stickX_;
    } else if (axis == "Vertical") {
        keys = Pair(GetKey(Key::Up) || GetKey(Key::W), GetKey(Key::Down) || GetKey(Key::S));
        stick = stickY_;
    } else {
        return 0.f;
    }
    if (keys != 0.f) return keys;
    return std::fabs(stick) > kStickDeadZone ? stick : 0.f;
}

void Input::KeyDown(Key key) {
    if (key == Key::Unknown) return;
    if (listener_) listener_({.kind = InputChange::Kind::KeyDown, .code = Index(key)});
    if (!held_[Index(key)]) pressed_[Index(key)] = true;
    lastDevice_ = InputDevice::Keyboard;
    held_[Index(key)] = true;
}

void Input::KeyUp(Key key) {
    if (key == Key::Unknown) return;
    if (listener_) listener_({.kind = InputChange::Kind::KeyUp, .code = Index(key)});
    if (held_[Index(key)]) released_[Index(key)] = true;
    held_[Index(key)] = false;
}

void Input::SetStick(float x, float y) {
    if (listener_) listener_({.kind = InputChange::Kind::Stick, .x = x, .y = y});
    stickX_ = x;
    stickY_ = y;
}

void Input::ReleaseAll() {
    for (int i = 0; i < kKeys; ++i)
        if (held_[i]) KeyUp(static_cast<Key>(i));
    if (stickX_ != 0.f || stickY_ != 0.f) SetStick(0.f, 0.f);
}

void Input::PushPointer(PointerEvent event) {
    if (listener_)
        listener_({.kind = InputChange::Kind::Pointer,
                   .code = event.pointerId,
                   .phase = static_cast<int>(event.phase),
                   .x = event.x,
                   .y = event.y});
    if (event.phase == PointerEvent::Phase::Down) lastDevice_ = InputDevice::Pointer;
    pointers_.push_back(event);
}

void Input::PushText(std::string_view utf8) {
    if (listener_) listener_({.kind = InputChange::Kind::Text, .text = std::string(utf8)});
    text_ += utf8;
}

void Input::Apply(const InputChange& c) {
    switch (c.kind) {
        case InputChange::Kind::KeyDown:
            if (c.code > 0 && c.code < kKeys) KeyDown(static_cast<Key>(c.code));
            break;
        case InputChange::Kind::KeyUp:
            if (c.code > 0 && c.code < kKeys) KeyUp(static_cast<Key>(c.code));
            break;
        case InputChange::Kind::Stick:
            SetStick(c.x, c.y);
            break;
        case InputChange::Kind::Pointer:
            if (c.phase >= 0 && c.phase <= static_cast<int>(PointerEvent::Phase::Up))
                PushPointer({c.code, static_cast<PointerEvent::Phase>(c.phase), c.x, c.y});
            break;
        case InputChange::Kind::Text:
            PushText(c.text);
            break;
    }
}

void Input::RestoreHeld(const Held& held) {
    held_ = held.keys;
    stickX_ = held.stickX;
    stickY_ = held.stickY;
}

void Input::EndFrame() {
    pressed_.fill(false);
    released_.fill(false);
    pointers_.clear();
    text_.clear();
}

}  // namespace dw
