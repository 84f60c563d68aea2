#pragma once
// Pictures of the interface. Colours: green, blue, orange, red, purple, yellow, teal.
//
// Nine-slice pictures (ArtEntry::border gives the insets):
// - "ui/panel" (cream), "ui/panel_dark" (translucent night blue), "ui/panel_inset" (a well
//   inside a panel), "ui/banner" (notification banner with a coloured edge);
// - "ui/button_<colour>", "ui/button_<colour>_pressed", "ui/button_disabled": 192 x 128,
//   pressed ones drawn lower so the face sinks when held;
// - "ui/tab_on", "ui/tab_off"; "ui/slider_track", "ui/slider_fill" (white: tint it, e.g.
//   with the map's progress bar colour).
// Whole pictures: "ui/round_<colour>", "ui/round_<colour>_pressed" (128 round button
// bases), "icon/<glyph>" (96 white pictograms, IconArt.h), "button/<glyph>" (a round base
// with its pictogram), "ui/slider_handle", "ui/checkbox_on", "ui/checkbox_off", "ui/star",
// "ui/star_empty", "ui/joystick_base", "ui/joystick_knob", the driving controls
// "hud/gas", "hud/reverse", "hud/rotate_left", "hud/rotate_right", "hud/boost", and
// "app/icon" (256, also the notifications' icon).

#include <vector>

#include "content/art/ArtEntry.h"
#include "platform/render/Image.h"

namespace dw {

std::vector<ArtJob> UiArtJobs();

/// The application icon (a car on a hill in a rounded tile) painted at `size` x `size`:
/// "app/icon" at 256, and the desktop's icons at their sizes.
Image PaintAppIcon(int size);

}  // namespace dw
