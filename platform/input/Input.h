#pragma once
// Player input as the game reads it: raw axes, keys held / pressed / released this frame,
// pointer events and typed text. Backends (SDL window, scripts, tests) feed it between
// frames; the engine clears the per-frame edges after each frame.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputChange.h"
#include "platform/core/Vec.h"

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
    Count
};

/// "Up", "Space", "Q", ... as script lines name them; Key::Unknown when not a key.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

/// What the player last played with: hints name that device's controls.
enum class InputDevice { Keyboard, Gamepad, Pointer };

struct PointerEvent {
    enum class Phase { Down, Move, Up };
    /// Mouse is 0; touch fingers get their own ids.
    int pointerId = 0;
    Phase phase = Phase::Down;
    /// Window pixels, origin top-left.
    float x = 0.f;
    float y = 0.f;
};

class Input {
public:
    // --- read by the game ---
    /// "Horizontal": right/D +1, left/A −1; "Vertical": up/W +1, down/S −1; a gamepad
    /// stick beyond its dead zone when no key gives a value. Unknown axes read 0.
    float GetAxisRaw(std::string_view axis) const;
    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
    bool GetKeyUp(Key key) const { return released_[Index(key)]; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointers_; }
    /// UTF-8 typed since the last frame.
    const std::string& text() const { return text_; }

    // --- fed by backends ---
    void KeyDown(Key key);
    void KeyUp(Key key);
    /// Gamepad stick, −1..1 (x right, y up).
    void SetStick(float x, float y);
    void PushPointer(PointerEvent event);
    /// The keyboard until a pad or a pointer is used; KeyDown notes the keyboard, so a
    /// backend feeding pad buttons as keys notes the pad after them.
    InputDevice lastDevice() const { return lastDevice_; }
    void NoteDevice(InputDevice device) { lastDevice_ = device; }
    void PushText(std::string_view utf8);
    /// Releases every held key (focus lost).
    void ReleaseAll();
    /// The key's press this frame was used up (by the interface): the game no longer
    /// sees it go down. It stays held.
    void ConsumeKeyDown(Key key) { pressed_[Index(key)] = false; }
    /// The gamepad stick as fed, before any dead zone (x right, y up).
    Vec2 stick() const { return {stickX_, stickY_}; }

    /// Feeds one recorded change through the same path as the backend call it stands for.
    void Apply(const InputChange& change);
    /// Hears every change fed in by the calls above, as it is fed (a run recorder). One
    /// listener at a time; an empty function removes it.
    void SetListener(std::function<void(const InputChange&)> listener) {
        listener_ = std::move(listener);
    }

    /// What lasts from one frame to the next: held keys and the stick.
    struct Held {
        std::array<bool, static_cast<int>(Key::Count)> keys{};
        float stickX = 0.f;
        float stickY = 0.f;
        bool operator==(const Held&) const = default;
    };
    Held held() const { return {held_, stickX_, stickY_}; }
    /// Puts back held keys and stick without this frame's pressed or released edges
    /// (a replay starting where a recording began).
    void RestoreHeld(const Held& held);

    /// Called by the engine after each frame.
    void EndFrame();

    static constexpr float kStickDeadZone = 0.2f;

private:
    static int Index(Key k) { return static_cast<int>(k); }
    static constexpr int kKeys = static_cast<int>(Key::Count);
    std::array<bool, kKeys> held_{};
    InputDevice lastDevice_ = InputDevice::Keyboard;
    std::array<bool, kKeys> pressed_{};
    std::array<bool, kKeys> released_{};
    float stickX_ = 0.f;
    float stickY_ = 0.f;
    std::vector<PointerEvent> pointers_;
    std::string text_;
    std::function<void(const InputChange&)> listener_;
};

}  // namespace dw
