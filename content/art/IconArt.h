#pragma once
// White pictograms for buttons, painted in a 96 x 96 box.

#include <string>
#include <vector>

#include "platform/render/Painter.h"

namespace dw::art {

/// Every pictogram's name: "pause", "play", "retry", "home", "sound_on", "sound_off",
/// "settings", "back", "close", "check", "lock", "car", "map", "stats", "shop",
/// "calendar", "wheel", "gamepad", "joystick", "video", "plus", "info", "trophy", "gift",
/// "star", "next".
const std::vector<std::string>& GlyphNames();

/// Paints pictogram `name` in `color` into the 96 x 96 box at the painter's origin;
/// false for an unknown name.
bool PaintGlyph(Painter& p, const std::string& name, Rgba color);

}  // namespace dw::art
