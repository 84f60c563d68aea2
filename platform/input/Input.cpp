#include "platform/input/Input.h"

#include <cmath>

namespace dw {
namespace {

constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kNames = {
    "Unknown", "Up",     "Down",   "Left",      "Right", "W",   "A",  "S", "D",
    "Space",   "Q",      "Escape", "Return",    "Backspace", "Tab", "F11"};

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
    if (!held_[Index(key)]) pressed_[Index(key)] = true;
    held_[Index(key)] = true;
}

void Input::KeyUp(Key key) {
    if (key == Key::Unknown) return;
    if (held_[Index(key)]) released_[Index(key)] = true;
    held_[Index(key)] = false;
}

void Input::SetStick(float x, float y) {
    stickX_ = x;
    stickY_ = y;
}

void Input::ReleaseAll() {
    for (int i = 0; i < kKeys; ++i)
        if (held_[i]) KeyUp(static_cast<Key>(i));
    stickX_ = stickY_ = 0.f;
}

void Input::EndFrame() {
    pressed_.fill(false);
    released_.fill(false);
    pointers_.clear();
    text_.clear();
}

}  // namespace dw
