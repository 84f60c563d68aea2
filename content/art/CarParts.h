#pragma once
// Building blocks the car pictures are drawn from, in car units (world units, y up).

#include <vector>

#include "content/art/ArtKit.h"

namespace dw::art {

/// Outline, shade and rim sizes for car parts, in car units.
inline Toon CarToon() {
    return Toon{0.05f, 0.1f, 0.045f, pal::kInk};
}

/// A cartoon-shaded panel.
void CarPanel(Painter& p, const std::vector<Corner>& corners, const pal::Tone& tone);
/// Window glass with a frame line and two glints.
void CarGlass(Painter& p, const std::vector<Corner>& corners);
/// A tube (roll cage, frame, strut) along the points.
void CarTube(Painter& p, const std::vector<Pt>& points, float width, const pal::Tone& tone);
/// A lamp: outlined ellipse with a glint.
void CarLamp(Painter& p, Pt centre, float rx, float ry, Rgba color);
/// The driver's helmeted head and shoulders, looking toward +x.
void CarDriver(Painter& p, Pt head, float radius, const pal::Tone& helmet);
/// Cuts a wheel arch of `radius` out of what is painted and rims it with ink inside `body`.
void CarArch(Painter& p, const Path& body, Pt centre, float radius);
/// Paints `stripe` only where `body` is.
void CarDecal(Painter& p, const Path& body, const Path& stripe, Rgba color);
/// A complete wheel: treaded tyre, rim of `rim` tone with `spokes` spokes, hub and bolts.
void CarWheel(Painter& p, Pt centre, float radius, const pal::Tone& rim, int spokes);

}  // namespace dw::art
