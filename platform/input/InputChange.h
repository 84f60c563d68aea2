#pragma once
// One change fed into Input, as a value: what a recorder keeps and a replay feeds back
// through Input::Apply, so a replayed run takes exactly the path the live one took.

#include <cstdint>
#include <string>

namespace dw {

struct InputChange {
    enum class Kind : std::uint8_t { KeyDown, KeyUp, Stick, Pointer, Text, PadDown, PadUp };
    Kind kind = Kind::KeyDown;
    /// Key (KeyDown, KeyUp), pad button (PadDown, PadUp) or pointer id (Pointer).
    int code = 0;
    /// PointerEvent::Phase (Pointer).
    int phase = 0;
    /// Stick deflection, or the pointer's window pixel.
    float x = 0.f;
    float y = 0.f;
    /// Typed UTF-8 (Text).
    std::string text;

    bool operator==(const InputChange&) const = default;
};

}  // namespace dw
