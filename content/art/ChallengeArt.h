#pragma once
// Pictures of the daily challenges and of the tutorial.
//
// - "daily/tyre", "daily/platform", "daily/ice", "daily/spinner", "daily/moon": 160 round
//   badges of the five challenges, shown on the menu's challenge card;
// - "daily/plank", "daily/plank_ice": 512 x 64 planks for platforms that move or spin
//   (pivot at the centre; size them with the sprite's pixels per unit);
// - "tutorial/buttons_drive", "tutorial/buttons_tilt", "tutorial/joysticks": 640 x 400
//   hint boards with a post, pivot at the foot of the post: the on-screen pedals, the
//   tilt buttons and the two joysticks.

#include <vector>

#include "content/art/ArtEntry.h"

namespace dw {

std::vector<ArtJob> ChallengeArtJobs();

}  // namespace dw
