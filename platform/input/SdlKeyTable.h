#pragma once
// Which SDL scancode and keycode each of the game's keys is: one table for the window's
// key events and for the keys' names.

#include <span>

#include "platform/input/Key.h"

namespace dw {

struct SdlKey {
    Key key;
    int scancode;
    /// The key's code on a US layout: its name is SDL's name of this code.
    int keycode;
};

/// Every key but Key::Unknown, in the enum's order.
std::span<const SdlKey> SdlKeys();

}  // namespace dw
