#pragma once
// Pictures of the objects along the track, the start lights and the small effects.
//
// Names: "coin", "gear_icon", "oil_icon", "checkpoint", "checkpoint_passed", "finish_flag",
// "prize_node", "boost", "crate", "rock0".."rock3", "zone_slow", "zone_normal",
// "lights/housing", "lights/off", "lights/red", "lights/green", and the particle
// pictures "fx/smoke", "fx/dust", "fx/spark", "fx/splinter", "fx/star".
// Track pictures use kTrackPixelsPerUnit; flags and the light post have their pivot at the
// foot of the pole, the rest at their centre.

#include <vector>

#include "content/art/ArtEntry.h"

namespace dw {

constexpr float kTrackPixelsPerUnit = 200.f;

/// Where the three lamps sit on "lights/housing", world units from its pivot (y up), top
/// lamp first; the lamp pictures are centred on these points.
struct StartLightsLayout {
    Pt lamps[3];
};
StartLightsLayout MakeStartLightsLayout();

std::vector<ArtJob> PickupArtJobs();

}  // namespace dw
