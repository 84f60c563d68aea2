// Names of keys and pad buttons as SDL spells them, so what is stored or scripted under
// a name means the same key after a library upgrade or on another keyboard layout.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/input/Action.h"
#include "platform/input/Key.h"
#include "platform/input/SdlKeyTable.h"

namespace dw {
namespace {

// The functions below cast between PadButton and SDL's button numbers without a lookup, so both
// enums must agree. These checks sample a few values and the count, and the build stops when
// either side shifts one of them.
static_assert(static_cast<int>(PadButton::A) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(PadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(PadButton::Touchpad) == SDL_CONTROLLER_BUTTON_TOUCHPAD);
static_assert(kPadButtonCount == SDL_CONTROLLER_BUTTON_MAX);

// The four-iterator std::equal also compares lengths, so a prefix such as "Left" doesn't match
// "Left Shift". The casts are needed because std::tolower is undefined for negative char values,
// which UTF-8 bytes can be.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// SDL_GetKeyName writes some names into one static buffer: each is copied once here.
const std::array<std::string, kKeyCount>& KeyNames() {
    // Built once, on first use, and kept until the program ends, so the views KeyName returns into
    // these strings stay valid.
    static const std::array<std::string, kKeyCount> names = [] {
        std::array<std::string, kKeyCount> n;
        // Key::Unknown has no row in SdlKeys(), so its slot is filled by hand.
        n[0] = "Unknown";
        for (const SdlKey& k : SdlKeys())
            n[static_cast<int>(k.key)] = SDL_GetKeyName(static_cast<SDL_Keycode>(k.keycode));
        return n;
    }();
    return names;
}

}  // namespace

std::string_view KeyName(Key key) {
    const int i = static_cast<int>(key);
    // Any number outside the enum, Key::Count included, reads slot 0 and gives "Unknown".
    return KeyNames()[i >= 0 && i < kKeyCount ? i : 0];
}

Key KeyFromName(std::string_view name) {
    if (name.empty()) return Key::Unknown;
    // SDL needs a terminated string, which a string_view doesn't promise.
    const std::string text(name);
    // A code SDL knows but the table lacks falls through to the name search and normally ends as
    // Key::Unknown.
    if (const SDL_Keycode code = SDL_GetKeyFromName(text.c_str()); code != SDLK_UNKNOWN)
        for (const SdlKey& k : SdlKeys())
            if (k.keycode == code) return k.key;
    // Names SDL only finds through the keyboard's current map.
    for (const SdlKey& k : SdlKeys())
        if (SameIgnoringCase(KeyName(k.key), name)) return k.key;
    return Key::Unknown;
}

std::string_view KeyCap(Key key) {
    // Without this check KeyName would put the word "Unknown" on the cap.
    if (key == Key::Unknown) return {};
    if (key == Key::Escape) return "Esc";
    return KeyName(key);
}

std::string_view ActionName(Action action) {
    // Indexed by Action's number, so the order must follow that enum. Too many names fail to
    // compile, but too few leave empty ones at the end.
    static constexpr std::array<std::string_view, kActionCount> kNames = {
        "Gas", "Reverse", "TiltBack", "TiltForward", "Jump", "Boost", "Pause"};
    const int i = static_cast<int>(action);
    return i >= 0 && i < kActionCount ? kNames[i] : std::string_view();
}

std::string_view PadButtonName(PadButton button) {
    const int i = static_cast<int>(button);
    if (i < 0 || i >= kPadButtonCount) return {};
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(i));
    return name ? std::string_view(name) : std::string_view();
}

PadButton PadButtonFromName(std::string_view name) {
    if (name.empty()) return PadButton::None;
    const std::string text(name);
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(text.c_str());
    // What passes is within 0..SDL_CONTROLLER_BUTTON_MAX − 1, so the cast below yields a button
    // the asserts above cover.
    if (b == SDL_CONTROLLER_BUTTON_INVALID || b >= SDL_CONTROLLER_BUTTON_MAX)
        return PadButton::None;
    return static_cast<PadButton>(b);
}

std::string_view PadButtonCap(PadButton button) {
    // Indexed by SDL's button number: the arrows at 11 to 14 are d-pad up, down, left and right.
    static constexpr std::array<std::string_view, kPadButtonCount> kCaps = {
        "A",  "B",  "X",  "Y",  "Back", "Guide", "Start", "LS", "RS", "LB", "RB",
        "\u2191", "\u2193", "\u2190", "\u2192", "Misc", "P1", "P2", "P3", "P4", "Touchpad"};
    const int i = static_cast<int>(button);
    return i >= 0 && i < kPadButtonCount ? kCaps[i] : std::string_view();
}

}  // namespace dw
