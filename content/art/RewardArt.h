#pragma once
// Pictures of the menu's rewards: toolboxes, the prize wheels and their pointer.
//
// Names: "toolbox1/closed", "toolbox1/open" ... "toolbox3/open" (1 common, 2 rare, 3 epic),
// "wheel/fortune" (6 sectors), "wheel/spinner" (8 sectors), "wheel/pointer" (points down,
// pivot at its tip), "wheel/hub" (the cap over a wheel's centre).
// Wheel discs carry no labels (the widgets write them). Unrotated, sector i of N is centred
// i * 360 / N degrees counter-clockwise from the top (12 o'clock): turning the disc
// clockwise by that angle brings sector i under a pointer at the top.

#include <vector>

#include "content/art/ArtEntry.h"

namespace dw {

/// A prize wheel disc of `sectors` sectors, `size` pixels across, colours cycling
/// through the palette's hues.
Image MakeWheelDisc(int sectors, int size);

std::vector<ArtJob> RewardArtJobs();

}  // namespace dw
