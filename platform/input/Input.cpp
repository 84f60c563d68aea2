/*
 * Collects device events into held state, one-frame press and release edges, and queues of pointer
 * events and text. Event methods tell the listener first and then change the state; key and button
 * events also rebuild the actions from the bindings. Read merges actions, sticks and triggers into
 * one axis value by a fixed priority. Apply feeds recorded changes through the same methods,
 * whereas RestoreHeld sets the held state directly. EndFrame must come after the frame's readers,
 * as it drops the edges and queues.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Haptics.h"

namespace dw {
namespace {

// Both held together cancel to 0.
float Pair(bool plus, bool minus) { return (plus ? 1.f : 0.f) - (minus ? 1.f : 0.f); }

// Zero inside the dead zone; beyond it the rest of the travel spreads over 0..1, so a
// stick held past the dead zone still reaches full tilt.
float Rescaled(float v, float deadZone) {
    // With a dead zone of 0.2, a value of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5.
    // The dead zone must stay below 1 for the division.
    const float a = std::fabs(v);
    if (a <= deadZone) return 0.f;
    return std::copysign(std::min(1.f, (a - deadZone) / (1.f - deadZone)), v);
}

// Unlike Rescaled it passes the raw value on, so 0.3 with a dead zone of 0.2 stays 0.3.
float Beyond(float v, float deadZone) { return std::fabs(v) > deadZone ? v : 0.f; }

bool PadHeld(const std::array<bool, kPadButtonCount>& pads, PadButton b) {
    return pads[static_cast<int>(b)];
}


}  // namespace

// The first source that has something to say wins: bound actions, d-pad, the stick set through
// SetStick, then the pad's axes. An unknown axis name gives the default reading.
Input::Reading Input::Read(std::string_view axis) const {
    const bool horizontal = axis == "Horizontal";
    if (!horizontal && axis != "Vertical") return {};
    const float actions = horizontal
                              ? Pair(GetAction(Action::TiltForward), GetAction(Action::TiltBack))
                              : Pair(GetAction(Action::Gas), GetAction(Action::Reverse));
    // Opposite actions held together sum to 0 and so let the sources below decide.
    if (actions != 0.f) return {actions};
    // The d-pad wins over the sticks while held, whatever it is bound to.
    for (PadButton b : {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft,
                        PadButton::DpadRight})
        if (GetPad(b)) return {};
    // Movement on either axis claims both, so a purely sideways stick gives 0 for vertical instead
    // of falling through to the pad.
    if (stickX_ != 0.f || stickY_ != 0.f)
        return {Beyond(horizontal ? stickX_ : stickY_, kStickDeadZone)};
    if (horizontal) return {Rescaled(padAxis(PadAxis::LeftX), kPadDeadZone)};
    // The second field marks a value that came from the triggers. They go before the left stick,
    // and equal pulls cancel out.
    if (const float t = TriggerDrive(); t != 0.f) return {t, true};
    // SDL's stick Y grows downwards, so it is negated to make up positive.
    return {-Beyond(padAxis(PadAxis::LeftY), kPadDeadZone)};
}

float Input::TriggerDrive() const {
    return Rescaled(padAxis(PadAxis::RightTrigger), kTriggerDeadZone) -
           Rescaled(padAxis(PadAxis::LeftTrigger), kTriggerDeadZone);
}

// Follows the physical d-pad, then the set stick, then the pad's left stick, without looking at
// bindings and without a dead zone.
Vec2 Input::Held::stick() const {
    const float dx = Pair(PadHeld(pads, PadButton::DpadRight), PadHeld(pads, PadButton::DpadLeft));
    const float dy = Pair(PadHeld(pads, PadButton::DpadUp), PadHeld(pads, PadButton::DpadDown));
    if (dx != 0.f || dy != 0.f) return {dx, dy};
    if (stickX != 0.f || stickY != 0.f) return {stickX, stickY};
    return {axes[static_cast<int>(PadAxis::LeftX)], -axes[static_cast<int>(PadAxis::LeftY)]};
}

void Input::KeyDown(Key key) {
    if (key == Key::Unknown) return;
    if (listener_) listener_({.kind = InputChange::Kind::KeyDown, .code = Index(key)});
    // Must run before `held_` is set: a repeated down event for a key already held then makes no
    // new press. The listener still hears the repeat.
    if (!held_[Index(key)]) pressed_[Index(key)] = true;
    lastDevice_ = InputDevice::Keyboard;
    held_[Index(key)] = true;
    UpdateActions(true);
}

void Input::KeyUp(Key key) {
    if (key == Key::Unknown) return;
    if (listener_) listener_({.kind = InputChange::Kind::KeyUp, .code = Index(key)});
    // An up event for a key that was not held makes no release edge.
    if (held_[Index(key)]) released_[Index(key)] = true;
    held_[Index(key)] = false;
    UpdateActions(true);
}

void Input::PadDown(PadButton button) {
    if (!PadOk(button)) return;
    const int b = PadIndex(button);
    if (listener_) listener_({.kind = InputChange::Kind::PadDown, .code = b});
    if (!padHeld_[b]) padPressed_[b] = true;
    lastDevice_ = InputDevice::Gamepad;
    padHeld_[b] = true;
    UpdateActions(true);
}

void Input::PadUp(PadButton button) {
    if (!PadOk(button)) return;
    const int b = PadIndex(button);
    if (listener_) listener_({.kind = InputChange::Kind::PadUp, .code = b});
    if (padHeld_[b]) padReleased_[b] = true;
    padHeld_[b] = false;
    UpdateActions(true);
}

void Input::SetBindings(const Bindings& bindings) {
    bindings_ = bindings;
    // Keys already down count at once under the new bindings, so an action may get a press or
    // release edge here without any device event.
    UpdateActions(true);
}

// Hides the press from later readers in this frame, both as a button and as an action. The held
// state stays, so the action is not pressed again until it has been let go.
void Input::ConsumePadDown(PadButton button) {
    if (!PadOk(button)) return;
    padPressed_[PadIndex(button)] = false;
    for (int a = 0; a < kActionCount; ++a)
        if (bindings_.Binds(static_cast<Action>(a), button)) action_[a].pressed = false;
}

// Changes neither the actions nor the last used device; axes are only read through Read and the
// trigger helpers.
void Input::SetPadAxis(PadAxis axis, float value) {
    const int a = static_cast<int>(axis);
    if (a < 0 || a >= kPadAxes) return;
    if (listener_) listener_({.kind = InputChange::Kind::PadAxis, .code = a, .x = value});
    pad_[a] = value;
}

// Only raises a flag that lasts until EndFrame. Held buttons and axes keep their values until
// ReleaseAll or new events change them.
void Input::PadRemoved() {
    if (listener_) listener_({.kind = InputChange::Kind::PadRemoved});
    padRemoved_ = true;
}

void Input::Rumble(float strength, float seconds) const {
    if (haptics_) haptics_->Rumble(std::clamp(strength, 0.f, 1.f), std::max(0.f, seconds));
}

void Input::ConsumeKeyDown(Key key) {
    pressed_[Index(key)] = false;
    for (int a = 0; a < kActionCount; ++a)
        if (bindings_.Binds(static_cast<Action>(a), key)) action_[a].pressed = false;
}

// An action is held while any of its keys or its button is. With Up down, pressing W gives Gas no
// second press, and it is released only when both are up. With `edges` false the held state
// changes silently.
void Input::UpdateActions(bool edges) {
    for (int a = 0; a < kActionCount; ++a) {
        const ActionBinding& b = bindings_.of(static_cast<Action>(a));
        bool held = PadOk(b.pad) && padHeld_[PadIndex(b.pad)];
        for (Key k : b.keys) held = held || (k != Key::Unknown && held_[Index(k)]);
        ActionState& s = action_[a];
        if (edges && held && !s.held) s.pressed = true;
        if (edges && !held && s.held) s.released = true;
        s.held = held;
    }
}

void Input::SetStick(float x, float y) {
    if (listener_) listener_({.kind = InputChange::Kind::Stick, .x = x, .y = y});
    stickX_ = x;
    stickY_ = y;
}

// Goes through the normal event methods, so the listener records the releases and release edges
// appear. Inputs already at rest send nothing.
void Input::ReleaseAll() {
    for (int i = 0; i < kKeys; ++i)
        if (held_[i]) KeyUp(static_cast<Key>(i));
    for (int b = 0; b < kPadButtonCount; ++b)
        if (padHeld_[b]) PadUp(static_cast<PadButton>(b));
    if (stickX_ != 0.f || stickY_ != 0.f) SetStick(0.f, 0.f);
    for (int a = 0; a < kPadAxes; ++a)
        if (pad_[a] != 0.f) SetPadAxis(static_cast<PadAxis>(a), 0.f);
}

void Input::PushPointer(PointerEvent event) {
    if (listener_)
        listener_({.kind = InputChange::Kind::Pointer,
                   .code = event.pointerId,
                   .phase = static_cast<int>(event.phase),
                   .x = event.x,
                   .y = event.y});
    // Only a press makes the pointer the current device, so mere movement does not take over from
    // keys or pad.
    if (event.phase == PointerEvent::Phase::Down) lastDevice_ = InputDevice::Pointer;
    pointers_.push_back(event);
}

void Input::PushText(std::string_view utf8) {
    if (listener_) listener_({.kind = InputChange::Kind::Text, .text = std::string(utf8)});
    text_ += utf8;
}

// Codes are range-checked before the casts because they index arrays later; a change out of range
// is dropped. As the usual methods are called, a set listener hears these changes too.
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
        case InputChange::Kind::PadDown:
            if (c.code >= 0 && c.code < kPadButtonCount) PadDown(static_cast<PadButton>(c.code));
            break;
        case InputChange::Kind::PadUp:
            if (c.code >= 0 && c.code < kPadButtonCount) PadUp(static_cast<PadButton>(c.code));
            break;
        case InputChange::Kind::PadAxis:
            if (c.code >= 0 && c.code < kPadAxes) SetPadAxis(static_cast<PadAxis>(c.code), c.x);
            break;
        case InputChange::Kind::PadRemoved:
            PadRemoved();
            break;
    }
}

// Bypasses the listener and makes no edges: a key held in the snapshot counts as held, not as
// newly pressed. Action edges still waiting in this frame are dropped as well.
void Input::RestoreHeld(const Held& held) {
    held_ = held.keys;
    padHeld_ = held.pads;
    stickX_ = held.stickX;
    stickY_ = held.stickY;
    pad_ = held.axes;
    UpdateActions(false);
    for (ActionState& a : action_) a.pressed = a.released = false;
}

// Held keys, buttons, sticks and axes live on into the next frame. A key pressed and released
// within one frame shows both edges until this call, so a quick tap is not lost.
void Input::EndFrame() {
    pressed_.fill(false);
    released_.fill(false);
    padPressed_.fill(false);
    padReleased_.fill(false);
    for (ActionState& a : action_) a.pressed = a.released = false;
    pointers_.clear();
    text_.clear();
    padRemoved_ = false;
}

}  // namespace dw
