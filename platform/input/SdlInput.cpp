/*
 * Translates SDL events into calls on Input, one event at a time through Handle. It keeps just
 * enough state to make presses and releases pair up: how many pads hold each button, whether the
 * mouse is down, and which pointer id each finger has. Controllers are opened by a rescan whenever
 * one is added and closed on removal or destruction. ReleaseAll resets the holds and pointers,
 * after which late releases from pads, mouse or fingers are dropped here. Rumble runs the other
 * way, from Input to every open pad.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/SdlKeyTable.h"

namespace dw {
namespace {

constexpr float kAxisMax = 32767.f;

// Sint16 reaches one further below zero than above: −32768 / 32767 is just under −1, and the clamp
// brings it back to −1.
float AxisValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / kAxisMax, -1.f, 1.f);
}

}  // namespace

SdlInput::SdlInput(Input& input) : input_(&input) { input_->SetHaptics(this); }

SdlInput::~SdlInput() {
    // Input is detached before the pads close, so it keeps no pointer to this object once it is
    // gone.
    input_->SetHaptics(nullptr);
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

void SdlInput::Rumble(float strength, float seconds) {
    // Both values are clamped first because converting a negative float to an unsigned type is
    // undefined. Strength 0.5 for 0.25 s gives 32767 on both motors for 250 ms.
    const auto motor = static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 65535.f);
    const auto ms = static_cast<Uint32>(std::max(0.f, seconds) * 1000.f);
    for (auto& [id, pad] : controllers_) SDL_GameControllerRumble(pad, motor, motor, ms);
}

Key SdlInput::KeyFromScancode(int scancode) {
    // Keypad Enter has no key of its own in the table, so it acts as Return.
    if (scancode == SDL_SCANCODE_KP_ENTER) return Key::Return;
    for (const SdlKey& k : SdlKeys())
        if (k.scancode == scancode) return k.key;
    return Key::Unknown;
}

void SdlInput::OpenControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        // This runs again for each added controller, and SDL counts repeated opens. Skipping pads
        // already held keeps one open per pad, matched by the single close on removal. The
        // instance id is the key because the index i can change as devices come and go.
        if (controllers_.count(id)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
            controllers_[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            Log::Info(std::string("controller connected: ") + (name ? name : "unnamed"));
        } else {
            Log::Error(std::string("cannot open a controller: ") + SDL_GetError());
        }
    }
}

void SdlInput::Button(int button, bool down) {
    // The number indexes buttonHolds_, so anything outside it is dropped.
    if (button < 0 || button >= kPadButtonCount) return;
    // Two pads may hold the same button: it is held until both let go.
    int& holds = buttonHolds_[button];
    // Two pads pressing A count 0→1→2 and only the first calls PadDown; letting go counts 2→1→0
    // and only the last calls PadUp. A release at 0, as after ReleaseAll, is ignored, so the count
    // can't go negative.
    if (down) {
        if (holds++ == 0) input_->PadDown(static_cast<PadButton>(button));
    } else if (holds > 0 && --holds == 0) {
        input_->PadUp(static_cast<PadButton>(button));
    }
}

void SdlInput::Axis(int axis, float value) {
    PadAxis which;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            which = PadAxis::LeftX;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            which = PadAxis::LeftY;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            which = PadAxis::LeftTrigger;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            which = PadAxis::RightTrigger;
            break;
        default:
            return;  // the right stick steers nothing
    }
    // A repeated value changes nothing, and doesn't mark the pad as last used either.
    if (input_->padAxis(which) == value) return;
    input_->SetPadAxis(which, value);
    // Only a push past half way (raw 16384 or more, either direction) makes the pad the last
    // device, so slight stick drift doesn't switch the hints.
    if (std::fabs(value) > 0.5f) input_->NoteDevice(InputDevice::Gamepad);
}

// Only a finger going down may create an id. Motion or lift of an unknown finger, such as one
// dropped by ReleaseAll, gets −1 and is skipped by Handle.
int SdlInput::PointerFor(std::int64_t finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // Starts at 1 because 0 is the mouse. With 1 and 3 taken, the next finger gets 2.
    int id = 1;  // the lowest pointer id no finger holds
    auto taken = [this](int candidate) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [candidate](const auto& f) { return f.second == candidate; });
    };
    while (taken(id)) ++id;
    fingers_[finger] = id;
    return id;
}

// Returns true for recognised event types even when the event is then ignored, such as a right
// click or a key repeat.
bool SdlInput::Handle(const SDL_Event& e, Vec2 scale, Vec2 drawable) {
    using Phase = PointerEvent::Phase;
    switch (e.type) {
        case SDL_KEYDOWN:
            // The system's auto-repeat would otherwise arrive as fresh presses while a key is
            // held.
            if (!e.key.repeat) input_->KeyDown(KeyFromScancode(e.key.keysym.scancode));
            return true;
        case SDL_KEYUP:
            input_->KeyUp(KeyFromScancode(e.key.keysym.scancode));
            return true;
        case SDL_TEXTINPUT:
            input_->PushText(e.text.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Downs and ups must alternate, so an up following ReleaseAll is not sent twice.
            if (down == mouseDown_) return true;
            mouseDown_ = down;
            input_->PushPointer(
                {0, down ? Phase::Down : Phase::Up, e.button.x * scale.x, e.button.y * scale.y});
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
                input_->PushPointer({0, Phase::Move, e.motion.x * scale.x, e.motion.y * scale.y});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            const int id = PointerFor(e.tfinger.fingerId, down);
            if (id < 0) return true;
            const Phase phase = down                     ? Phase::Down
                                : e.type == SDL_FINGERUP ? Phase::Up
                                                         : Phase::Move;
            // SDL gives finger positions as fractions of the window: x 0.5 on a 1920-pixel
            // drawable becomes 960.
            input_->PushPointer({id, phase, e.tfinger.x * drawable.x, e.tfinger.y * drawable.y});
            // Erased only after the push; from here the id is free for the next finger.
            if (phase == Phase::Up) fingers_.erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenControllers();
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // For removal, SDL's `which` is the instance id, the key used here; for an added
            // device it is an index.
            auto it = controllers_.find(e.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                Log::Info("controller disconnected");
                // Holds are counts that don't say which pad they came from, so the lost pad's
                // share can't be taken out alone. Everything is let go, and a button still down on
                // another pad must be pressed again.
                ReleaseAll();
                input_->PadRemoved();
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            Axis(e.caxis.axis, AxisValue(e.caxis.value));
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Button(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        default:
            return false;
    }
}

void SdlInput::ReleaseAll() {
    buttonHolds_.fill(0);
    if (mouseDown_) {
        mouseDown_ = false;
        // No real position is known here, so the up is sent from outside the window.
        input_->PushPointer({0, PointerEvent::Phase::Up, -1.f, -1.f});
    }
    // The ids are needed for these ups, so the map is cleared only afterwards.
    for (const auto& [finger, id] : fingers_)
        input_->PushPointer({id, PointerEvent::Phase::Up, -1.f, -1.f});
    fingers_.clear();
    input_->ReleaseAll();
}

}  // namespace dw
