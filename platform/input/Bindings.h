#pragma once
// Which keys and pad button do each driving action. Two key slots and one pad button an
// action; a key or button does at most one action (setting one already in use swaps it
// with what the slot held). The interface keys (arrows, WASD, Enter, Space, Esc and
// Backspace in menus) are not bindings: they stay what they are.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/Action.h"
#include "platform/input/Key.h"

namespace dw {

struct ActionBinding {
    std::array<Key, 2> keys{Key::Unknown, Key::Unknown};
    PadButton pad = PadButton::None;
    bool operator==(const ActionBinding&) const = default;
};

class Bindings {
  public:
    static constexpr int kKeySlots = 2;

    /// Up/W gas, Down/S reverse, Left/A tilt back, Right/D tilt forward, Space jump,
    /// Q boost, Esc/P pause; the pad's d-pad as the arrows, A jump, X boost, Start pause.
    static const Bindings& Defaults();

    const ActionBinding& of(Action action) const { return actions_[Index(action)]; }
    Key key(Action action, int slot) const;
    PadButton pad(Action action) const { return of(action).pad; }
    bool Binds(Action action, Key key) const;
    bool Binds(Action action, PadButton button) const;

    /// Puts `key` in the action's slot. The action whose slot held `key` gets this slot's
    /// old key instead; a first slot left empty takes the second's key.
    void SetKey(Action action, int slot, Key key);
    /// Puts `button` on the action; the action that had it gets this action's old button.
    void SetPad(Action action, PadButton button);
    /// The whole binding of one action, as read back from storage (no swapping).
    void Set(Action action, const ActionBinding& binding);

    /// "Up|W", "Space", "" (no key): SDL key names joined by '|'.
    static std::string KeysText(const ActionBinding& binding);
    /// The keys `text` names; nullopt when a name is unknown, repeated or there are too many.
    static std::optional<std::array<Key, 2>> ParseKeys(std::string_view text);

    /// All actions on one text (an action a line: keys, a tab, the pad button).
    std::string Encode() const;
    /// nullopt when `text` is not what Encode writes or binds one key or button twice.
    static std::optional<Bindings> Decode(std::string_view text);
    /// No key or button does two actions.
    bool Consistent() const;

    bool operator==(const Bindings&) const = default;

  private:
    static int Index(Action a) { return static_cast<int>(a); }
    void Tidy(ActionBinding& b);
    std::array<ActionBinding, kActionCount> actions_{};
};

}  // namespace dw
