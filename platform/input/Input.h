#pragma once
// Player input as the game reads it: raw axes, keys and pad buttons held / pressed /
// released this frame, the driving actions they do through the bindings, pointer events
// and typed text. Backends (SDL window, scripts, tests) feed physical keys and buttons
// between frames; the engine clears the per-frame edges after each frame.
//
// The interface reads keys (its keys are fixed); the car reads actions, so a rebound key
// drives and the key it replaced no longer does.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Action.h"
#include "platform/input/Bindings.h"
#include "platform/input/InputChange.h"
#include "platform/input/Key.h"
#include "platform/core/Vec.h"

namespace dw {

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
    /// "Horizontal": tilt forward +1, tilt back −1; "Vertical": gas +1, reverse −1 (the
    /// actions, from their keys and pad buttons); a gamepad stick beyond its dead zone when
    /// no action gives a value. Unknown axes read 0.
    float GetAxisRaw(std::string_view axis) const;
    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
    bool GetKeyUp(Key key) const { return released_[Index(key)]; }
    bool GetPad(PadButton b) const { return PadOk(b) && padHeld_[PadIndex(b)]; }
    bool GetPadDown(PadButton b) const { return PadOk(b) && padPressed_[PadIndex(b)]; }
    bool GetPadUp(PadButton b) const { return PadOk(b) && padReleased_[PadIndex(b)]; }
    /// An action is held while any of its keys or its pad button is.
    bool GetAction(Action a) const { return action_[ActionIndex(a)].held; }
    bool GetActionDown(Action a) const { return action_[ActionIndex(a)].pressed; }
    bool GetActionUp(Action a) const { return action_[ActionIndex(a)].released; }
    const Bindings& bindings() const { return bindings_; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointers_; }
    /// UTF-8 typed since the last frame.
    const std::string& text() const { return text_; }

    // --- fed by backends ---
    void KeyDown(Key key);
    void KeyUp(Key key);
    /// A pad button; notes the pad as the last device when pressed.
    void PadDown(PadButton button);
    void PadUp(PadButton button);
    /// Actions follow the new bindings at once: one that loses its held key is let go.
    void SetBindings(const Bindings& bindings);
    /// Gamepad stick, −1..1 (x right, y up).
    void SetStick(float x, float y);
    void PushPointer(PointerEvent event);
    /// The keyboard until a pad or a pointer is used; KeyDown notes the keyboard, so a
    /// backend feeding pad buttons as keys notes the pad after them.
    InputDevice lastDevice() const { return lastDevice_; }
    void NoteDevice(InputDevice device) { lastDevice_ = device; }
    void PushText(std::string_view utf8);
    /// Releases every held key and pad button (focus lost).
    void ReleaseAll();
    /// The key's press this frame was used up (by the interface): the game no longer
    /// sees it (nor an action it starts) go down. It stays held.
    void ConsumeKeyDown(Key key);
    /// The gamepad stick as fed, before any dead zone (x right, y up).
    Vec2 stick() const { return {stickX_, stickY_}; }

    /// Feeds one recorded change through the same path as the backend call it stands for.
    void Apply(const InputChange& change);
    /// Hears every change fed in by the calls above, as it is fed (a run recorder). One
    /// listener at a time; an empty function removes it.
    void SetListener(std::function<void(const InputChange&)> listener) {
        listener_ = std::move(listener);
    }

    /// What lasts from one frame to the next: held keys, pad buttons and the stick.
    struct Held {
        std::array<bool, kKeyCount> keys{};
        std::array<bool, kPadButtonCount> pads{};
        float stickX = 0.f;
        float stickY = 0.f;
        bool operator==(const Held&) const = default;
    };
    Held held() const { return {held_, padHeld_, stickX_, stickY_}; }
    /// Puts back held keys, buttons and stick without this frame's pressed or released
    /// edges (a replay starting where a recording began); the actions follow them.
    void RestoreHeld(const Held& held);

    /// Called by the engine after each frame.
    void EndFrame();

    static constexpr float kStickDeadZone = 0.2f;

private:
    static int Index(Key k) { return static_cast<int>(k); }
    static int PadIndex(PadButton b) { return static_cast<int>(b); }
    static bool PadOk(PadButton b) { return b != PadButton::None && b != PadButton::Count; }
    static int ActionIndex(Action a) { return static_cast<int>(a); }
    /// Each action's held state from the keys and buttons; `edges` notes the changes as
    /// this frame's presses and releases.
    void UpdateActions(bool edges);

    struct ActionState {
        bool held = false, pressed = false, released = false;
    };
    static constexpr int kKeys = kKeyCount;
    std::array<bool, kKeys> held_{};
    InputDevice lastDevice_ = InputDevice::Keyboard;
    std::array<bool, kKeys> pressed_{};
    std::array<bool, kKeys> released_{};
    std::array<bool, kPadButtonCount> padHeld_{};
    std::array<bool, kPadButtonCount> padPressed_{};
    std::array<bool, kPadButtonCount> padReleased_{};
    Bindings bindings_ = Bindings::Defaults();
    std::array<ActionState, kActionCount> action_{};
    float stickX_ = 0.f;
    float stickY_ = 0.f;
    std::vector<PointerEvent> pointers_;
    std::string text_;
    std::function<void(const InputChange&)> listener_;
};

}  // namespace dw
