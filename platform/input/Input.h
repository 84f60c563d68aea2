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

/// A gamepad's analog axes, in SDL's game-controller order. Sticks read −1..1 as the pad
/// reports them (x right, y down), triggers 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr int kPadAxes = static_cast<int>(PadAxis::Count);

class Haptics;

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
    /// actions, from their keys and pad buttons). When no action gives a value and the
    /// d-pad is not held, the pad's analog axes: "Horizontal" the left stick's x beyond
    /// kPadDeadZone, rescaled to reach 1; "Vertical" the right trigger less the left beyond
    /// kTriggerDeadZone (rescaled), else the left stick's y beyond kPadDeadZone. A stick
    /// fed by SetStick (runs recorded before) reads beyond kStickDeadZone, unscaled.
    /// Unknown axes read 0.
    float GetAxisRaw(std::string_view axis) const { return Read(axis).value; }
    /// The axis's value comes from a pad's triggers, whose amount the drive follows (keys,
    /// buttons and the stick drive at full strength whatever their value).
    bool AxisIsAnalog(std::string_view axis) const { return Read(axis).analog; }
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
    /// Gamepad stick, −1..1 (x right, y up), as runs recorded before the pad's own axes
    /// fed it; it wins over the analog axes while off centre.
    void SetStick(float x, float y);
    /// One analog axis of a pad, as PadAxis describes it.
    void SetPadAxis(PadAxis axis, float value);
    float padAxis(PadAxis axis) const { return pad_[static_cast<int>(axis)]; }
    /// A pad in use went away this frame (a run pauses).
    void PadRemoved();
    bool padRemoved() const { return padRemoved_; }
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
    /// The same for a pad button.
    void ConsumePadDown(PadButton button);
    /// Where the pad points, before any dead zone (x right, y up): the d-pad while held,
    /// else a stick fed by SetStick while off centre, else the left stick. Menus move by it.
    Vec2 stick() const { return held().stick(); }

    /// Where Rumble goes; not owned, null for none.
    void SetHaptics(Haptics* haptics) { haptics_ = haptics; }
    /// Shakes the player's pad, if there is one: `strength` 0..1 for `seconds`.
    void Rumble(float strength, float seconds) const;

    /// Feeds one recorded change through the same path as the backend call it stands for.
    void Apply(const InputChange& change);
    /// Hears every change fed in by the calls above, as it is fed (a run recorder). One
    /// listener at a time; an empty function removes it.
    void SetListener(std::function<void(const InputChange&)> listener) {
        listener_ = std::move(listener);
    }

    /// What lasts from one frame to the next: held keys, pad buttons, the stick and the
    /// pad's axes.
    struct Held {
        std::array<bool, kKeyCount> keys{};
        std::array<bool, kPadButtonCount> pads{};
        float stickX = 0.f;
        float stickY = 0.f;
        std::array<float, kPadAxes> axes{};
        bool operator==(const Held&) const = default;
        /// As Input::stick reads it.
        Vec2 stick() const;
    };
    Held held() const { return {held_, padHeld_, stickX_, stickY_, pad_}; }
    /// Puts back held keys, buttons and stick without this frame's pressed or released
    /// edges (a replay starting where a recording began); the actions follow them.
    void RestoreHeld(const Held& held);

    /// Called by the engine after each frame.
    void EndFrame();

    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kPadDeadZone = 0.15f;
    static constexpr float kTriggerDeadZone = 0.1f;

private:
    static int Index(Key k) { return static_cast<int>(k); }
    static int PadIndex(PadButton b) { return static_cast<int>(b); }
    static bool PadOk(PadButton b) { return b != PadButton::None && b != PadButton::Count; }
    static int ActionIndex(Action a) { return static_cast<int>(a); }
    struct Reading {
        float value = 0.f;
        bool analog = false;
    };
    Reading Read(std::string_view axis) const;
    /// Right trigger less left, each beyond kTriggerDeadZone and rescaled.
    float TriggerDrive() const;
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
    std::array<float, kPadAxes> pad_{};
    bool padRemoved_ = false;
    Haptics* haptics_ = nullptr;
    std::vector<PointerEvent> pointers_;
    std::string text_;
    std::function<void(const InputChange&)> listener_;
};

}  // namespace dw
