/*
 * Holds the keys and pad button of each action in an array indexed by the action's number. SetKey
 * and SetPad keep a key or button on one action by swapping, while Set and Decode write rows
 * directly and rely on Consistent to detect doubles. Encode and Decode turn the table into text
 * and back, using KeysText and ParseKeys for the key column.
 */
#include "platform/input/Bindings.h"

#include <algorithm>

namespace dw {
namespace {

constexpr char kKeySeparator = '|';

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

const Bindings& Bindings::Defaults() {
    // Built once on first use and then shared, so callers copy it before changing anything.
    static const Bindings defaults = [] {
        Bindings b;
        const auto set = [&b](Action a, Key k1, Key k2, PadButton pad) {
            b.actions_[Index(a)] = {{k1, k2}, pad};
        };
        set(Action::Gas, Key::Up, Key::W, PadButton::DpadUp);
        set(Action::Reverse, Key::Down, Key::S, PadButton::DpadDown);
        set(Action::TiltBack, Key::Left, Key::A, PadButton::DpadLeft);
        set(Action::TiltForward, Key::Right, Key::D, PadButton::DpadRight);
        set(Action::Jump, Key::Space, Key::Unknown, PadButton::A);
        set(Action::Boost, Key::Q, Key::Unknown, PadButton::X);
        set(Action::Pause, Key::Escape, Key::P, PadButton::Start);
        return b;
    }();
    return defaults;
}

Key Bindings::key(Action action, int slot) const {
    if (slot < 0 || slot >= kKeySlots) return Key::Unknown;
    return of(action).keys[slot];
}

bool Bindings::Binds(Action action, Key key) const {
    // Without this test an action with an empty slot would seem bound to Key::Unknown.
    if (key == Key::Unknown) return false;
    const auto& keys = of(action).keys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Bindings::Binds(Action action, PadButton button) const {
    return button != PadButton::None && of(action).pad == button;
}

// Keeps a lone key in the first slot. With both slots empty the swap changes nothing.
void Bindings::Tidy(ActionBinding& b) {
    if (b.keys[0] == Key::Unknown) std::swap(b.keys[0], b.keys[1]);
}

// Example from the defaults: putting W in Jump's first slot leaves Gas with Up and Space. Putting
// Up in Jump's empty second slot leaves Gas an empty first slot, which Tidy then fills with W.
void Bindings::SetKey(Action action, int slot, Key key) {
    if (slot < 0 || slot >= kKeySlots) return;
    ActionBinding& mine = actions_[Index(action)];
    const Key old = mine.keys[slot];
    if (old == key) return;
    // Clearing a slot must skip the swap, or each empty slot in the table would match Key::Unknown
    // and receive the old key.
    if (key != Key::Unknown)
        for (ActionBinding& other : actions_)
            for (Key& k : other.keys)
                if (k == key) k = old;  // in this row too: the two slots swap
    mine.keys[slot] = key;
    for (ActionBinding& b : actions_) Tidy(b);
}

void Bindings::SetPad(Action action, PadButton button) {
    ActionBinding& mine = actions_[Index(action)];
    const PadButton old = mine.pad;
    // As with keys, None is no button to take from others; it may stand on several actions at
    // once.
    if (button != PadButton::None)
        for (ActionBinding& other : actions_)
            if (&other != &mine && other.pad == button) other.pad = old;
    mine.pad = button;
}

// Neither swaps nor tidies, so after a series of calls the table may bind a key twice until
// Consistent has been asked.
void Bindings::Set(Action action, const ActionBinding& binding) {
    actions_[Index(action)] = binding;
}

// Leaves out empty slots, so a key held only in the second slot comes back from ParseKeys in the
// first.
std::string Bindings::KeysText(const ActionBinding& binding) {
    std::string out;
    for (Key k : binding.keys) {
        if (k == Key::Unknown) continue;
        if (!out.empty()) out += kKeySeparator;
        out += KeyName(k);
    }
    return out;
}

std::optional<std::array<Key, 2>> Bindings::ParseKeys(std::string_view text) {
    std::array<Key, 2> keys{Key::Unknown, Key::Unknown};
    // Blank text is a valid binding without keys, unlike an unknown name, which fails.
    if (Trimmed(text).empty()) return keys;
    int n = 0;
    while (true) {
        const std::size_t bar = text.find(kKeySeparator);
        const Key k = KeyFromName(Trimmed(text.substr(0, bar)));
        // The slot count is tested before the write below, so a third name is refused instead of
        // running past the array.
        if (k == Key::Unknown || n >= kKeySlots || (n == 1 && keys[0] == k)) return std::nullopt;
        keys[n++] = k;
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    return keys;
}

// Lines carry no action names and follow the order of the Action enum, so reordering or adding
// actions changes how stored texts are read.
std::string Bindings::Encode() const {
    std::string out;
    for (const ActionBinding& b : actions_) {
        out += KeysText(b);
        out += '\t';
        out += PadButtonName(b.pad);
        out += '\n';
    }
    return out;
}

// Needs exactly one line for each action, the last also ending in a line break. Nothing is
// returned from a partly valid text.
std::optional<Bindings> Bindings::Decode(std::string_view text) {
    Bindings b;
    for (ActionBinding& a : b.actions_) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        const auto keys = ParseKeys(line.substr(0, tab));
        const std::string_view pad = line.substr(tab + 1);
        const PadButton button = PadButtonFromName(pad);
        // PadButton::None comes both from an empty field, which is allowed, and from an unknown
        // name, which is not.
        if (!keys || (button == PadButton::None && !pad.empty())) return std::nullopt;
        a = {*keys, button};
    }
    if (!text.empty() || !b.Consistent()) return std::nullopt;
    return b;
}

// Marks each key and button as seen and fails on the second sight, also when both slots of one
// action hold the same key. Empty slots are not counted.
bool Bindings::Consistent() const {
    std::array<bool, kKeyCount> keys{};
    std::array<bool, kPadButtonCount> pads{};
    for (const ActionBinding& a : actions_) {
        for (Key k : a.keys) {
            if (k == Key::Unknown) continue;
            if (keys[static_cast<int>(k)]) return false;
            keys[static_cast<int>(k)] = true;
        }
        if (a.pad == PadButton::None) continue;
        if (pads[static_cast<int>(a.pad)]) return false;
        pads[static_cast<int>(a.pad)] = true;
    }
    return true;
}

}  // namespace dw
