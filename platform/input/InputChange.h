#pragma once
// One change fed into Input, as a value: what a recorder keeps and a replay feeds back
// through Input::Apply, so a replayed run takes exactly the path the live one took.

#include <cstdint>
#include <string>

namespace dw {

struct InputChange {
    // New kinds go at the end: recordings keep the numbers.
    enum class Kind : std::uint8_t {
        KeyDown, KeyUp, Stick, Pointer, Text, PadDown, PadUp, PadAxis, PadRemoved
    };
    static constexpr Kind kLastKind = Kind::PadRemoved;
    Kind kind = Kind::KeyDown;
    /// Key (KeyDown, KeyUp), pad button (PadDown, PadUp), pointer id (Pointer) or PadAxis
    /// (PadAxis).
    int code = 0;
    /// PointerEvent::Phase (Pointer).
    int phase = 0;
    /// Stick deflection, the pointer's window pixel, or the pad axis's value (x).
    float x = 0.f;
    float y = 0.f;
    /// Typed UTF-8 (Text).
    std::string text;

    bool operator==(const InputChange&) const = default;
};

}  // namespace dw
