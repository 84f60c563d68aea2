/*
 * Creates an SDL virtual joystick, feeds it button and axis values, and records the rumble that
 * comes back. Plug attaches the device, opens it and notes its instance id; SetButton and SetAxis
 * then write through the open handle, while SDL calls OnRumble with the pad's own address. The
 * name lookups give the indices those setters take.
 */
#include "platform/input/VirtualPad.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/Log.h"

namespace dw {
namespace {

SDL_Joystick* Stick(void* p) { return static_cast<SDL_Joystick*>(p); }

}  // namespace

std::unique_ptr<VirtualPad> VirtualPad::Plug(const std::string& name) {
    // Played by a script or a test, not by hands on the window: it counts with or
    // without the window's focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("cannot start SDL controllers: ") + SDL_GetError());
        return nullptr;
    }
    // The pad lives on the heap before SDL hears of it, because the description below carries its
    // address as userdata and a pointer into its name.
    auto pad = std::unique_ptr<VirtualPad>(new VirtualPad());
    pad->name_ = name;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = pad->name_.c_str();
    desc.userdata = pad.get();
    // A captureless lambda converts to SDL's plain function pointer; the userdata comes back as
    // self.
    desc.Rumble = [](void* self, Uint16 low, Uint16 high) { return OnRumble(self, low, high); };
    pad->deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (pad->deviceIndex_ < 0) {
        Log::Error(std::string("cannot make a virtual pad: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    pad->joystick_ = SDL_JoystickOpen(pad->deviceIndex_);
    if (!pad->joystick_) {
        Log::Error(std::string("cannot open the virtual pad: ") + SDL_GetError());
        SDL_JoystickDetachVirtual(pad->deviceIndex_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    // The instance id stays with this device, whereas a device index shifts when others leave, so
    // the destructor searches by id.
    pad->id_ = SDL_JoystickInstanceID(Stick(pad->joystick_));
    // A centred trigger is the axis's lowest value.
    SDL_JoystickSetVirtualAxis(Stick(pad->joystick_), SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(Stick(pad->joystick_), SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    return pad;
}

VirtualPad::~VirtualPad() {
    // The index may have moved as other pads came and went: find this one by its id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id_) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
    SDL_JoystickClose(Stick(joystick_));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int VirtualPad::OnRumble(void* self, std::uint16_t low, std::uint16_t high) {
    // Each call counts, one with zero strengths included, but just the latest pair of strengths is
    // kept.
    auto* pad = static_cast<VirtualPad*>(self);
    ++pad->rumble_.count;
    pad->rumble_.low = low;
    pad->rumble_.high = high;
    return 0;
}

bool VirtualPad::SetButton(int button, bool down) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return false;
    return SDL_JoystickSetVirtualButton(Stick(joystick_), button, down ? 1 : 0) == 0;
}

// The finite check must stand beside the range test: NaN compares false both ways and would slip
// through to the rounding.
bool VirtualPad::SetAxis(int axis, float value) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX || !std::isfinite(value)) return false;
    const float low = IsTrigger(axis) ? 0.f : -1.f;
    if (value < low || value > 1.f) return false;
    // The joystick's raw travel is −32768..32767 for both; SDL maps a trigger's onto 0..1.
    const float unit = IsTrigger(axis) ? value * 2.f - 1.f : value;
    // The two halves scale differently because the raw range is lopsided. Trigger 0 becomes unit
    // −1 and raw −32768, trigger 0.5 becomes 0, and 1 becomes 32767; a stick at −0.5 gives −16384.
    const auto raw = static_cast<Sint16>(std::lround(unit < 0.f ? unit * 32768.f : unit * 32767.f));
    return SDL_JoystickSetVirtualAxis(Stick(joystick_), axis, raw) == 0;
}

int VirtualPad::ButtonFromName(std::string_view name) {
    if (name.empty()) return -1;
    // SDL wants a terminated C string, which a string_view doesn't promise, hence the copy.
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

int VirtualPad::AxisFromName(std::string_view name) {
    if (name.empty()) return -1;
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
    return a == SDL_CONTROLLER_AXIS_INVALID ? -1 : static_cast<int>(a);
}

// Decides both the accepted range and the scaling in SetAxis.
bool VirtualPad::IsTrigger(int axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

}  // namespace dw
