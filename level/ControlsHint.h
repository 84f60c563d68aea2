#pragma once
// One line naming the car's controls on the device the player last used: key caps for
// the keyboard, buttons and the stick for a pad, nothing for touch and the mouse (the
// on-screen controls speak for themselves). Written from the current bindings. Shown for
// the first seconds of a run in the HUD, and all along on the pause panel.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"

namespace dw {

namespace ui {
class Text;
}

class ControlsHint : public Behaviour {
  public:
    Ref<ui::Text> text;
    /// Hidden after this many seconds of real time; 0 keeps it.
    float showSeconds = 0.f;

    /// A translatable form and the caps that go into it; an empty form for pointers.
    struct Line {
        std::string form;
        std::vector<std::string> values;
    };
    static Line For(InputDevice device, const Bindings& bindings);
    /// Puts the line into `text` (as a form with its caps, so it reads in every language).
    static void Write(ui::Text& text, InputDevice device, const Bindings& bindings);

    /// An action's keys as the player reads them ("Up/W", "Leertaste"), "—" for none.
    static std::string KeysOf(const Bindings& bindings, Action action);
    /// An action's pad button as the player reads it ("A", "↑"), "—" for none.
    static std::string PadOf(const Bindings& bindings, Action action);
    /// A key cap in the player's language ("Space" reads "Leertaste" in German).
    static std::string ShownCap(Key key);

    void OnEnable() override;
    void Update() override;

  private:
    float shown_ = 0.f;
    // The line last made, what it was made from, and the text's version once written.
    Line line_;
    bool lineMade_ = false;
    InputDevice lineDevice_{};
    Bindings lineBindings_;
    std::uint64_t lineLanguage_ = 0;
    Ref<ui::Text> writtenTo_;
    std::uint64_t writtenVersion_ = 0;
};

}  // namespace dw
