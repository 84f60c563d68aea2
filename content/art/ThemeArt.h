#pragma once
// The five worlds' looks: sky, three parallax hill rows and the terrain's colours.
//
// Pictures of world N (0 green hills, 1 desert dunes, 2 snowy mountains, 3 autumn
// canyon, 4 night on the moon):
// - "worldN/sky": vertical gradient, 8 x 256 px, stretch it over the whole view;
// - "worldN/hills0" (far), "worldN/hills1" (middle), "worldN/hills2" (near): 1024 x 384 px,
//   transparent above the hills, opaque at the bottom edge; they tile horizontally
//   (the right edge continues into the left edge); pivot at the bottom centre;
// - "worldN/ground": 256 x 256 px terrain fill texture, tiles both ways;
// - "worldN/edge": 256 x 48 px strip laid along the terrain's surface (top row = surface
//   line, grass or snow hanging down over the fill), tiles horizontally;
// - "worldN/thumb": 320 x 180 px picture of the world for map lists and loading screens;
// - "worldN/sun": the sun (the moon in world 4), 256 x 256 px with its halo; it does not
//   tile, so it belongs on the camera (or far away) rather than in a repeating row.

#include <string>
#include <vector>

#include "content/art/ArtEntry.h"

namespace dw {

constexpr int kThemeCount = 5;

struct ThemeInfo {
    std::string title;
    Rgba skyTop, skyBottom;
    Rgba hills[3];                    ///< far to near, the main colour of each row
    Rgba terrainFill;                 ///< ground colour under the surface (for untextured drawing)
    Rgba terrainDark;                 ///< specks and lower ground
    Rgba surface;                     ///< grass, sand or snow along the top of the terrain
    Rgba surfaceDark;                 ///< its lower edge
    Rgba progressBar;                 ///< suggested fill colour of the level's progress bar
    float hillsPixelsPerUnit = 64.f;  ///< world size of the hill pictures
    std::string sky, hillLayers[3], ground, edge, thumb, skyObject;  ///< picture names
};

/// Colours and picture names of world `index` (0..4, clamped).
ThemeInfo MakeThemeInfo(int index);
/// The painting jobs of every world picture.
std::vector<ArtJob> ThemeArtJobs();

}  // namespace dw
