#pragma once
// The keyboard keys the game knows, by where they sit (a physical key, whatever the
// layout prints on it). The first ones keep their numbers: recorded runs hold them.

#include <string_view>

namespace dw {

enum class Key {
    Unknown,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Space,
    Q,
    Escape,
    Return,
    Backspace,
    Tab,
    F11,
    P,
    Z,
    Y,
    // Every other key a player may bind a driving action to.
    B,
    C,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    R,
    T,
    U,
    V,
    X,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F12,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPlus,
    KeypadMinus,
    KeypadMultiply,
    KeypadDivide,
    KeypadPeriod,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Comma,
    Period,
    Slash,
    Semicolon,
    Apostrophe,
    LeftBracket,
    RightBracket,
    Backslash,
    Minus,
    Equals,
    Backquote,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// SDL's name of the key ("Up", "Space", "Q", "Left Shift", "Keypad 8", ...): what scripts
/// and stored bindings call it. "Unknown" for Key::Unknown.
std::string_view KeyName(Key key);
/// The key SDL knows by `name` (any case), or Key::Unknown when it is not one of ours.
Key KeyFromName(std::string_view name);
/// What a key cap shows, in English: SDL's name, shortened where it is long ("Esc");
/// empty for Key::Unknown.
std::string_view KeyCap(Key key);

}  // namespace dw
