/*
 * Provides the outlines, shading and shadows that picture generators share. GearPath and BoltPath
 * only list corners and leave the curves to RoundedPolygon, while ToonShape layers clipped fills
 * of one shape, using ShiftPixels to move them in picture pixels. Scatter supplies repeatable
 * numbers for placing details.
 */
#include "content/art/ArtKit.h"

#include <algorithm>
#include <cmath>

namespace dw::art {
namespace {

constexpr float kPi = 3.14159265358979f;
// Exact enough for right angles; at other angles the corner is a smooth curve but not a circular
// arc.
constexpr float kArcK = 0.5523f;  // cubic control length for a quarter circle

// Coinciding points return `from`, which avoids dividing by a zero length.
Pt Towards(Pt from, Pt to, float dist) {
    Pt d = to - from;
    float len = std::hypot(d.x, d.y);
    if (len < 1e-6f) return from;
    return from + d * (dist / len);
}

float Len(Pt d) {
    return std::hypot(d.x, d.y);
}

}  // namespace

void ShiftPixels(Painter& p, float dx, float dy) {
    p.SetTransform(p.Transform().Then(Affine::Translation(dx, dy)));
}

void ToonShape(Painter& p, const Path& shape, const pal::Tone& tone, const Toon& s) {
    // Toon sizes are in user units but ShiftPixels takes pixels, so the shifts below are
    // multiplied by this.
    const float scale = p.Transform().Scale();
    if (s.outline > 0) {
        Path closed = shape;
        closed.Close();
        // A stroke is centred on its path, so it is drawn at double width: an outline of 4 is
        // stroked 8 wide, and the fills then cover the inner half.
        p.Stroke(closed, s.outline * 2.f, s.ink);
    }
    p.Save();
    p.ClipTo(shape);
    // Whatever the later fills leave uncovered along the bottom keeps this colour as the shaded
    // band.
    p.Fill(shape, tone.shade);
    const Affine base = p.Transform();
    // Inside the shape raised by the shade height: the light rim, then the base colour
    // over all of it but the top rim.
    ShiftPixels(p, 0, -s.shade * scale);
    p.ClipTo(shape);
    p.SetTransform(base);
    p.Fill(shape, tone.light);
    ShiftPixels(p, 0, s.light * scale - s.shade * scale);
    p.Fill(shape, tone.base);
    p.Restore();
}

Path RoundedPolygon(const std::vector<Corner>& c) {
    Path path;
    const size_t n = c.size();
    if (n < 3) return path;
    std::vector<Pt> a(n), b(n);
    std::vector<bool> round(n);
    for (size_t i = 0; i < n; ++i) {
        Pt v{c[i].x, c[i].y};
        Pt prev{c[(i + n - 1) % n].x, c[(i + n - 1) % n].y};
        Pt next{c[(i + 1) % n].x, c[(i + 1) % n].y};
        // Limiting the radius to half of each adjoining edge keeps neighbouring curves from
        // overlapping: on an edge 10 long, a radius of 8 becomes 5.
        float r = std::min({c[i].r, Len(prev - v) * 0.5f, Len(next - v) * 0.5f});
        round[i] = r > 1e-6f;
        a[i] = Towards(v, prev, r);
        b[i] = Towards(v, next, r);
    }
    path.MoveTo(a[0]);
    for (size_t i = 0; i < n; ++i) {
        Pt v{c[i].x, c[i].y};
        if (round[i])
            path.CubicTo(a[i] + (v - a[i]) * kArcK, b[i] + (v - b[i]) * kArcK, b[i]);
        else
            path.LineTo(v);
        // Skipped for the last corner, where Close draws the edge back to a[0].
        if (i + 1 < n) path.LineTo(a[i + 1]);
    }
    return path.Close();
}

Path GearPath(Pt centre, int teeth, float outer, float inner, float hole, float rotationDeg) {
    std::vector<Corner> pts;
    const float pitch = 2 * kPi / float(teeth);
    const float round = (outer - inner) * 0.35f;
    for (int i = 0; i < teeth; ++i) {
        float t = rotationDeg * kPi / 180.f + pitch * float(i);
        auto at = [&](float ang, float r, float rr) {
            pts.push_back({centre.x + r * std::cos(ang), centre.y + r * std::sin(ang), rr});
        };
        // Angles are fractions of the pitch. With 8 teeth the pitch is 45 degrees, so a tooth is
        // 27 degrees wide at its root and 16.2 at its tip. The fifth point, midway through the
        // gap, keeps the valley floor near the inner circle instead of one long chord.
        at(t - pitch * 0.30f, inner, round);
        at(t - pitch * 0.18f, outer, round);
        at(t + pitch * 0.18f, outer, round);
        at(t + pitch * 0.30f, inner, round);
        at(t + pitch * 0.5f, inner * 1.0f, 0);
    }
    Path p = RoundedPolygon(pts);
    if (hole > 0) p.AddCircle(centre, hole, true);
    return p;
}

Path BoltPath(Pt c, float w, float h) {
    const float pts[][2] = {{0.18f, -0.5f}, {-0.36f, 0.1f},  {-0.02f, 0.1f},
                            {-0.18f, 0.5f}, {0.36f, -0.12f}, {0.03f, -0.12f}};
    // The table holds fractions of the box measured from its centre, so a width of 100 puts the
    // points between -36 and 36.
    std::vector<Corner> v;
    for (auto& q : pts) v.push_back({c.x + q[0] * w, c.y + q[1] * h, w * 0.03f});
    return RoundedPolygon(v);
}

Image WithShadow(const Image& img, int dx, int dy, int blur, Rgba color) {
    // The result is no larger than `img`, so shadow falling beyond the edge is lost.
    Image out(img.width, img.height);
    out.Draw(img.Silhouette(color).Blurred(blur), dx, dy);
    out.Draw(img, 0, 0);
    return out;
}

// A xorshift step. Each call advances the state, so adding or removing one changes the numbers
// drawn after it.
float Scatter::Next(float lo, float hi) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return lo + (hi - lo) * float(state_ % 1000003u) / 1000003.f;
}

}  // namespace dw::art
