#pragma once
// The player's driving bindings in the store: two keys a action (keys::KeyBinding) and
// one pad button (keys::PadBinding), by SDL's names.

#include "platform/input/Bindings.h"

namespace dw {

class Store;

/// The stored bindings; an action's keys or button that are absent read as its default.
/// A value that is damaged (not a text, a name SDL does not know, a key named twice) or
/// takes what an action read before it holds reads as the default, with one error line.
Bindings ReadBindings(const Store& store);
/// Writes every action's keys and button (saved with the store's next save).
void WriteBindings(Store& store, const Bindings& bindings);

}  // namespace dw
