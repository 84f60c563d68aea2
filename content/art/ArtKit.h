#pragma once
// Drawing helpers shared by every picture generator: the cartoon shading used for all
// objects, rounded outlines, gears and shadows.

#include <vector>

#include "content/art/Palette.h"
#include "platform/render/Painter.h"

namespace dw::art {

/// The game's flat cartoon look: an ink outline outside the shape, a darker band along the
/// bottom and a lighter rim along the top. Sizes are in user units; "bottom" and "top" are
/// as seen on screen whatever the transform.
struct Toon {
    float outline = 4.f;  ///< outline width outside the shape, 0 for none
    float shade = 6.f;    ///< height of the shaded bottom band
    float light = 3.f;    ///< height of the light top rim
    Rgba ink = pal::kInk;
};

void ToonShape(Painter& p, const Path& shape, const pal::Tone& tone, const Toon& style);
/// ToonShape with every size scaled by `k` from the defaults (outline 4k, shade 6k, light 3k).
inline void ToonShape(Painter& p, const Path& shape, const pal::Tone& tone, float k = 1.f) {
    ToonShape(p, shape, tone, Toon{4.f * k, 6.f * k, 3.f * k, pal::kInk});
}

/// A corner of a rounded polygon: position and rounding radius.
struct Corner {
    float x, y, r = 0.f;
};
/// Closed outline through the corners, each rounded by its radius (clamped to fit).
Path RoundedPolygon(const std::vector<Corner>& corners);

/// Gear outline: `teeth` flat-topped teeth between radii `inner` and `outer`, with a round
/// hole of radius `hole` (0 for none), hole cut under the non-zero rule.
Path GearPath(Pt centre, int teeth, float outer, float inner, float hole, float rotationDeg = 0);

/// Lightning bolt fitting a box of the given size centred on `centre` (y down).
Path BoltPath(Pt centre, float width, float height);

/// Moves the current transform by (dx, dy) pixels on the picture, whatever the user space.
void ShiftPixels(Painter& p, float dx, float dy);

/// `img` with a soft drop shadow under it (offset in pixels, blurred by `blur`). The
/// picture must have room around its content for the shadow.
Image WithShadow(const Image& img, int dx, int dy, int blur, Rgba color = pal::kShadow);

/// Deterministic pseudo-random numbers for scattering details (same picture every run).
class Scatter {
  public:
    explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    /// Uniform in [lo, hi).
    float Next(float lo, float hi);

  private:
    uint32_t state_;
};

}  // namespace dw::art
