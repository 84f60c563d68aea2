/*
 * Turns stored key and button texts into a set of driving bindings and writes such a set back.
 * Reading walks the actions in index order and keeps two tables of what is already claimed, so the
 * earlier action wins a clash. Each action starts from its default, takes over stored values that
 * parse and are free, gives up whatever is still claimed, and only then marks its own claims for
 * the actions after it.
 */
#include "state/StoredBindings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "state/Keys.h"

namespace dw {
namespace {

// The text under `key`: nullopt when absent, and an error line when it is not a text
// (read through All() so the store does not log a second line for the wrong kind).
std::optional<std::string> StoredText(const Store& store, const std::string& key) {
    // Absence is normal and stays silent; only a value of the wrong kind is logged.
    if (!store.HasKey(key)) return std::nullopt;
    for (const Store::Entry& e : store.All()) {
        if (e.key != key) continue;
        if (e.kind == ValueKind::Text) return e.textValue;
        Log::Error(key + " is not a text; it reads as the default binding");
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

Bindings ReadBindings(const Store& store) {
    const Bindings& defaults = Bindings::Defaults();
    Bindings out = defaults;
    std::array<bool, kKeyCount> keyTaken{};
    std::array<bool, kPadButtonCount> padTaken{};
    for (int i = 0; i < kActionCount; ++i) {
        const Action action = static_cast<Action>(i);
        ActionBinding b = defaults.of(action);
        const std::string keysKey = keys::KeyBinding(ActionName(action));
        const std::string padKey = keys::PadBinding(ActionName(action));

        if (auto text = StoredText(store, keysKey)) {
            const auto keys = Bindings::ParseKeys(*text);
            // Key::Unknown marks an empty slot, so several actions may hold it. One claimed key
            // refuses the whole stored pair, not just that key.
            const bool taken = keys && std::any_of(keys->begin(), keys->end(), [&](Key k) {
                                   return k != Key::Unknown && keyTaken[static_cast<int>(k)];
                               });
            if (keys && !taken) {
                b.keys = *keys;
            } else {
                Log::Error(keysKey + " holds \"" + *text + "\": " +
                           (keys ? "a key another action has" : "not one or two key names") +
                           "; it reads as the default binding");
            }
        }
        if (auto text = StoredText(store, padKey)) {
            const PadButton pad = PadButtonFromName(*text);
            // An unrecognised name also gives PadButton::None, so the empty text is let through
            // separately as a valid "no button".
            const bool known = pad != PadButton::None || text->empty();
            if (known && !(pad != PadButton::None && padTaken[static_cast<int>(pad)])) {
                b.pad = pad;
            } else {
                Log::Error(padKey + " holds \"" + *text + "\": " +
                           (known ? "a button another action has" : "not a pad button name") +
                           "; it reads as the default binding");
            }
        }
        // A default that another action took from it by a stored value is left out.
        for (Key& k : b.keys)
            if (k != Key::Unknown && keyTaken[static_cast<int>(k)]) k = Key::Unknown;
        // Moves a surviving second key to the front: if the first of {A, B} was claimed, {Unknown,
        // B} becomes {B, Unknown}.
        if (b.keys[0] == Key::Unknown) std::swap(b.keys[0], b.keys[1]);
        if (b.pad != PadButton::None && padTaken[static_cast<int>(b.pad)]) b.pad = PadButton::None;
        // Marked only after the clearing above; marked earlier, the action would lose its own
        // keys.
        for (Key k : b.keys)
            if (k != Key::Unknown) keyTaken[static_cast<int>(k)] = true;
        if (b.pad != PadButton::None) padTaken[static_cast<int>(b.pad)] = true;
        out.Set(action, b);
    }
    return out;
}

void WriteBindings(Store& store, const Bindings& bindings) {
    for (int i = 0; i < kActionCount; ++i) {
        const Action action = static_cast<Action>(i);
        const ActionBinding& b = bindings.of(action);
        // Values equal to the defaults are written too, so every action gets both entries.
        store.SetString(keys::KeyBinding(ActionName(action)), Bindings::KeysText(b));
        store.SetString(keys::PadBinding(ActionName(action)), PadButtonName(b.pad));
    }
}

}  // namespace dw
