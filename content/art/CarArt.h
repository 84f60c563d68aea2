#pragma once
// The nine cars' pictures and where their parts sit, so the car templates put colliders
// and joints exactly under the art.
//
// Every car faces +x. Positions are world units of the car template before the level's
// car scale, y up, relative to the car's origin. All pictures of a car share
// `pixelsPerUnit`. Pictures: "carN/body" (pivot = the car's origin), "carN/roof" (pivot =
// its centre, which sits at `roofCentre`), "carN/wheel" (pivot = the wheel's centre),
// "carN/mini" (whole car, about 120 px wide, for the progress bar's handle) and
// "carN/preview" (whole car, about 420 px wide, for the garage).

#include <string>
#include <vector>

#include "content/art/ArtEntry.h"

namespace dw {

constexpr int kCarCount = 9;

struct CarArtInfo {
    std::string title;           ///< garage caption
    float pixelsPerUnit = 80.f;  ///< of body, roof and wheel pictures
    std::vector<Pt> chassis;     ///< body collider: the body panel's outline, counter-clockwise,
                                 ///< simple but not always convex
    Pt roofCentre;               ///< centre of the roof part and of its box collider
    Pt roofSize;                 ///< roof box collider width and height
    Pt rearWheel, frontWheel;    ///< wheel centres (joint anchors)
    float wheelRadius = 0.5f;    ///< both wheels
    std::string body, roof, wheel, mini, preview;  ///< picture names
};

/// Placement of car `index` (0..8).
CarArtInfo MakeCarInfo(int index);
/// The whole car (body, roof, wheels) painted about `widthPx` pixels wide.
Image PaintCarPicture(int index, float widthPx);
/// The painting jobs of every car picture.
std::vector<ArtJob> CarArtJobs();

}  // namespace dw
