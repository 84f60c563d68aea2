/*
 * Paints the pieces of a car straight onto the given Painter, from back to front: ink first, then
 * the colour that covers its inner part, then highlights. Most pieces only add paint, but the arch
 * and the decal work on what is already there, so they must follow the panels they alter. Clips
 * and blend modes are set between Save and Restore, so they do not leak into the next piece.
 */
#include "content/art/CarParts.h"

#include <cmath>

namespace dw::art {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kInkWidth = 0.05f;

}  // namespace

void CarPanel(Painter& p, const std::vector<Corner>& corners, const pal::Tone& tone) {
    ToonShape(p, RoundedPolygon(corners), tone, CarToon());
}

void CarGlass(Painter& p, const std::vector<Corner>& corners) {
    Path glass = RoundedPolygon(corners);
    // The bounds start inverted so that the first corner sets all four; y points up, so the top is
    // the largest y.
    float top = -1e9f, bottom = 1e9f, left = 1e9f, right = -1e9f;
    for (const Corner& c : corners) {
        top = std::max(top, c.y);
        bottom = std::min(bottom, c.y);
        left = std::min(left, c.x);
        right = std::max(right, c.x);
    }
    // Half of this 0.08 stroke lies outside the glass and the fill hides the rest, which leaves a
    // frame 0.04 wide.
    p.Stroke(Path(glass).Close(), kInkWidth * 1.6f, pal::kInk);
    p.Fill(glass, Brush::Linear({0, top}, {0, bottom}, pal::kGlass, pal::kGlassShade));
    p.Save();
    p.ClipTo(glass);
    float w = right - left, h = top - bottom;
    // Here at is a fraction of the glass width, while width is in car units. The slanted band
    // overshoots top and bottom by 0.1 and relies on the clip to trim it.
    auto glint = [&](float at, float width) {
        float x = left + w * at;
        p.Polygon({{x, bottom - 0.1f},
                   {x + width, bottom - 0.1f},
                   {x + width + h * 0.6f, top + 0.1f},
                   {x + h * 0.6f, top + 0.1f}},
                  pal::kWhite.WithAlpha(150));
    };
    glint(0.18f, w * 0.14f);
    glint(0.40f, w * 0.05f);
    p.Restore();
}

void CarTube(Painter& p, const std::vector<Pt>& points, float width, const pal::Tone& tone) {
    if (points.size() < 2) return;
    Path line;
    line.MoveTo(points[0]);
    for (size_t i = 1; i < points.size(); ++i) line.LineTo(points[i]);
    p.Stroke(line, width + 2 * kInkWidth, pal::kInk);
    p.Stroke(line, width, tone.base);
    p.Save();
    // The scale turns car units into pixels, so the highlight keeps its place at any zoom: width
    // 0.1 at scale 100 shifts it by 2.2 pixels.
    ShiftPixels(p, 0, -width * 0.22f * p.Transform().Scale());
    p.Stroke(line, width * 0.3f, tone.light);
    p.Restore();
}

void CarLamp(Painter& p, Pt c, float rx, float ry, Rgba color) {
    p.Fill(Path().AddEllipse(c, rx + kInkWidth, ry + kInkWidth), pal::kInk);
    p.FillEllipse(c, rx, ry, color);
    p.FillEllipse({c.x - rx * 0.3f, c.y + ry * 0.3f}, rx * 0.35f, ry * 0.35f,
                  pal::kWhite.WithAlpha(210));
}

void CarDriver(Painter& p, Pt head, float r, const pal::Tone& helmet) {
    // Shoulders in a dark suit, then the helmet with its visor facing forward.
    Path body = RoundedPolygon({{head.x - r * 1.05f, head.y - r * 2.2f, r * 0.2f},
                                {head.x - r * 1.0f, head.y - r * 0.7f, r * 0.6f},
                                {head.x + r * 0.8f, head.y - r * 0.7f, r * 0.6f},
                                {head.x + r * 0.9f, head.y - r * 2.2f, r * 0.2f}});
    ToonShape(p, body, pal::kToneBlue, Toon{kInkWidth, r * 0.25f, r * 0.1f, pal::kInk});
    ToonShape(p, Path().AddCircle(head, r), helmet,
              Toon{kInkWidth, r * 0.3f, r * 0.14f, pal::kInk});
    Path visor = RoundedPolygon({{head.x - r * 0.1f, head.y + r * 0.42f, r * 0.3f},
                                 {head.x + r * 1.05f, head.y + r * 0.4f, r * 0.3f},
                                 {head.x + r * 1.05f, head.y - r * 0.32f, r * 0.3f},
                                 {head.x - r * 0.1f, head.y - r * 0.28f, r * 0.3f}});
    p.Save();
    // The visor reaches 1.05 r forward, past the helmet's edge, so it and its frame are cut to the
    // circle.
    p.ClipTo(Path().AddCircle(head, r));
    p.Stroke(Path(visor).Close(), kInkWidth * 1.5f, pal::kInk);
    p.Fill(visor,
           Brush::Linear({0, head.y + r * 0.4f}, {0, head.y - r * 0.4f}, pal::kInkSoft, pal::kInk));
    p.FillCircle({head.x + r * 0.62f, head.y + r * 0.2f}, r * 0.11f, pal::kWhite.WithAlpha(190));
    p.Restore();
}

void CarArch(Painter& p, const Path& body, Pt centre, float radius) {
    p.Save();
    // Erasing comes before the clip, so it clears the whole circle, not just the part inside the
    // body. The blend must return to Over, or the rim would erase too.
    p.SetBlend(BlendMode::Erase);
    p.FillCircle(centre, radius, pal::kInk);
    p.SetBlend(BlendMode::Over);
    p.ClipTo(body);
    p.Stroke(Path().AddCircle(centre, radius + kInkWidth * 0.5f), kInkWidth, pal::kInk);
    p.Restore();
}

void CarDecal(Painter& p, const Path& body, const Path& stripe, Rgba color) {
    p.Save();
    p.ClipTo(body);
    // Atop paints only over existing pixels, so a stripe does not refill an arch cut earlier,
    // which the clip alone would allow.
    p.SetBlend(BlendMode::Atop);
    p.Fill(stripe, color);
    p.Restore();
}

void CarWheel(Painter& p, Pt c, float r, const pal::Tone& rim, int spokes) {
    // Tyre with chunky treads so the wheel's turning reads on screen.
    int teeth = std::max(10, int(std::round(r * 22.f)));
    Path tyre = GearPath(c, teeth, r, r * 0.9f, 0, 0);
    p.Stroke(Path(tyre).Close(), kInkWidth * 2.f, pal::kInk);
    p.Fill(tyre, pal::kRubber);
    p.FillCircle(c, r * 0.78f, pal::kRubberLight);
    p.Stroke(Path().AddCircle(c, r * 0.78f), kInkWidth * 0.6f, pal::kInk.WithAlpha(120));
    // Rim.
    float rr = r * 0.56f;
    ToonShape(p, Path().AddCircle(c, rr), rim, Toon{kInkWidth, rr * 0.18f, rr * 0.08f, pal::kInk});
    for (int i = 0; i < spokes; ++i) {
        // The first hole sits straight above the hub. With zero spokes the loop does not run, so
        // nothing is divided by zero.
        float a = 2 * kPi * float(i) / float(spokes) + kPi / 2;
        Pt d{std::cos(a), std::sin(a)};
        Pt hole = c + d * (rr * 0.58f);
        p.FillEllipse(hole, rr * 0.2f, rr * 0.2f, rim.shade.Shade(-0.35f));
    }
    p.FillCircle(c, rr * 0.34f, pal::kInk);
    p.FillCircle(c, rr * 0.26f, pal::kSteelLight);
    p.FillCircle({c.x - rr * 0.06f, c.y + rr * 0.06f}, rr * 0.09f, pal::kWhite);
}

}  // namespace dw::art
