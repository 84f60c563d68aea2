#pragma once
// A gamepad made by SDL itself (its virtual joystick, mapped as a game controller): what
// scripts and tests hold when they play with a pad. Its buttons and axes go through SDL's
// real game-controller layer and arrive as controller events, as a plugged-in pad's do;
// the rumble the game asks of it is kept for reading back.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dw {

class VirtualPad {
  public:
    /// Plugs a new pad in (starting SDL's controller subsystem while any pad lives).
    /// Returns nullptr, with an error line in the log, when SDL cannot make one.
    static std::unique_ptr<VirtualPad> Plug(const std::string& name = "Virtual pad");
    /// Unplugs it.
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    /// SDL's game-controller button (SDL_GameControllerButton); false when out of range.
    bool SetButton(int button, bool down);
    /// SDL's game-controller axis: sticks −1..1 (y down), triggers 0..1; false when out of
    /// range or the value is outside the axis's travel.
    bool SetAxis(int axis, float value);

    /// SDL's names ("a", "start", "dpup", ...; "leftx", "righttrigger", ...), or −1.
    static int ButtonFromName(std::string_view name);
    static int AxisFromName(std::string_view name);
    static bool IsTrigger(int axis);

    struct RumbleSeen {
        int count = 0;
        std::uint16_t low = 0;
        std::uint16_t high = 0;
    };
    /// The rumble SDL passed on to this pad so far.
    const RumbleSeen& rumble() const { return rumble_; }
    /// SDL's joystick instance id of this pad.
    std::int32_t instanceId() const { return id_; }

  private:
    VirtualPad() = default;
    static int OnRumble(void* self, std::uint16_t low, std::uint16_t high);

    int deviceIndex_ = -1;
    std::int32_t id_ = -1;
    void* joystick_ = nullptr;  // SDL_Joystick, held open so values can be set
    std::string name_;
    RumbleSeen rumble_;
};

}  // namespace dw
