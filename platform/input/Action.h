#pragma once
// What the player does with the car, apart from the keys or buttons that do it: the
// bindings turn keys and pad buttons into these.

#include <string_view>

namespace dw {

enum class Action { Gas, Reverse, TiltBack, TiltForward, Jump, Boost, Pause, Count };

inline constexpr int kActionCount = static_cast<int>(Action::Count);

/// "Gas", "Reverse", "TiltBack", "TiltForward", "Jump", "Boost", "Pause".
std::string_view ActionName(Action action);

/// A game-controller button, in SDL's order of them (so a button's number is SDL's).
enum class PadButton {
    None = -1,
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Misc1,
    Paddle1,
    Paddle2,
    Paddle3,
    Paddle4,
    Touchpad,
    Count
};

inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

/// SDL's game-controller name of the button ("a", "start", "dpup", ...); empty for None.
std::string_view PadButtonName(PadButton button);
/// The button SDL knows by `name`, or PadButton::None.
PadButton PadButtonFromName(std::string_view name);
/// What a pad shows on the button ("A", "Start", "RB", "↑" for the d-pad's up); empty for
/// None.
std::string_view PadButtonCap(PadButton button);

}  // namespace dw
