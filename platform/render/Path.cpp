/*
 * Stores outlines as a list of verbs and a list of the points they use, and turns them into
 * polylines for painting. The shape helpers reduce to MoveTo, LineTo, CubicTo and Close, directly
 * or through a temporary path passed to Append, so arcs and quadratics end up as cubics. open_,
 * start_ and last_ hold the pen state and make every contour begin with a Move, even when drawing
 * goes on after Close. Reversed and Flatten depend on that, and step through the points by as many
 * as each verb uses.
 */
#include "platform/render/Path.h"

#include <algorithm>
#include <cmath>

namespace dw {
namespace {

constexpr float kPi = 3.14159265358979f;

float Dist(Pt a, Pt b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// The order matters: scaling by 2 then translating x by 10 takes x = 3 to 16, while translating
// first gives 26.
Affine Affine::Then(const Affine& o) const {
    return {o.a * a + o.c * b, o.b * a + o.d * b,       o.a * c + o.c * d,
            o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A map that flattens the plane has no inverse; the result is then the identity, which a
    // caller can't tell from a real inverse.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.f / det;
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The inverse linear part must also undo the offset: for scale 2 and offset 10, r.a is 0.5 and
    // r.e is -5, so 16 maps back to 3.
    r.e = -(r.a * e + r.c * f);
    r.f = -(r.b * e + r.d * f);
    return r;
}

float Affine::Scale() const {
    // The determinant is negative for a mirroring map, hence fabs. Scaling by 2 and 8 gives 4.
    return std::sqrt(std::fabs(a * d - b * c));
}

Affine Affine::Rotation(float degrees) {
    float r = degrees * kPi / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Path& Path::MoveTo(Pt p) {
    verbs_.push_back(Verb::Move);
    points_.push_back(p);
    open_ = true;
    start_ = last_ = p;
    return *this;
}

Path& Path::LineTo(Pt p) {
    // With no open contour there is nothing to draw from, so the point becomes the start of a new
    // one.
    if (!open_) return MoveTo(p);
    verbs_.push_back(Verb::Line);
    points_.push_back(p);
    last_ = p;
    return *this;
}

Path& Path::QuadTo(Pt c, Pt p) {
    // Exact conversion to a cubic: each control point lies two thirds of the way from an end point
    // to c. From 0 via 3 to 6 gives controls 2 and 4.
    Pt c1 = last_ + (c - last_) * (2.f / 3.f);
    Pt c2 = p + (c - p) * (2.f / 3.f);
    return CubicTo(c1, c2, p);
}

Path& Path::CubicTo(Pt c1, Pt c2, Pt p) {
    // After Close, last_ is the closed contour's start, so the curve continues from there; on a
    // new path it is the origin.
    if (!open_) MoveTo(last_);
    verbs_.push_back(Verb::Cubic);
    points_.insert(points_.end(), {c1, c2, p});
    last_ = p;
    return *this;
}

Path& Path::ArcTo(Pt centre, float radius, float from, float to) {
    auto at = [&](float deg) {
        float r = deg * kPi / 180.f;
        return Pt{centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
    };
    if (!open_)
        MoveTo(at(from));
    else
        LineTo(at(from));
    float sweep = to - from;
    // Pieces span at most 90 degrees, where a cubic follows a circle closely. The small slack
    // keeps rounding from adding a piece: 360 degrees gives ceil(3.9999) = 4. A zero sweep still
    // yields one piece.
    int pieces = std::max(1, int(std::ceil(std::fabs(sweep) / 90.f - 1e-4f)));
    float step = sweep / float(pieces);
    // Length of the control arms along the tangents, about 0.5523 * radius for a quarter circle. A
    // negative sweep makes k negative too, which turns the arms round for the opposite direction.
    float k = 4.f / 3.f * std::tan(step * kPi / 180.f / 4.f) * radius;
    for (int i = 0; i < pieces; ++i) {
        float a0 = (from + step * float(i)) * kPi / 180.f;
        float a1 = (from + step * float(i + 1)) * kPi / 180.f;
        Pt p0 = at(from + step * float(i)), p1 = at(from + step * float(i + 1));
        Pt c1{p0.x - k * std::sin(a0), p0.y + k * std::cos(a0)};
        Pt c2{p1.x + k * std::sin(a1), p1.y - k * std::cos(a1)};
        CubicTo(c1, c2, p1);
    }
    return *this;
}

Path& Path::Close() {
    if (open_) {
        verbs_.push_back(Verb::Close);
        open_ = false;
        last_ = start_;
    }
    return *this;
}

Path& Path::AddRect(float x, float y, float w, float h, bool reverse) {
    return AddPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, reverse);
}

Path& Path::AddRoundedRect(float x, float y, float w, float h, float radius, bool reverse) {
    // Limits the radius to half the shorter side so that corners can't overlap: a 10 by 4 box
    // asked for 5 gets 2.
    float r = std::clamp(radius, 0.f, std::min(w, h) * 0.5f);
    if (r <= 0) return AddRect(x, y, w, h, reverse);
    Path p;
    // Only the corners are drawn here: each later ArcTo joins the open contour with a line, which
    // forms a side, and Close supplies the left one.
    p.ArcTo({x + w - r, y + r}, r, -90, 0);
    p.ArcTo({x + w - r, y + h - r}, r, 0, 90);
    p.ArcTo({x + r, y + h - r}, r, 90, 180);
    p.ArcTo({x + r, y + r}, r, 180, 270);
    p.Close();
    return Append(reverse ? p.Reversed() : p);
}

Path& Path::AddEllipse(Pt centre, float rx, float ry, bool reverse) {
    Path p;
    p.ArcTo({0, 0}, 1.f, 0, 360).Close();
    Affine m{rx, 0, 0, ry, centre.x, centre.y};
    Path t = p.Transformed(m);
    return Append(reverse ? t.Reversed() : t);
}

Path& Path::AddPolygon(const std::vector<Pt>& points, bool reverse) {
    if (points.size() < 2) return *this;
    if (reverse) {
        MoveTo(points.back());
        for (size_t i = points.size() - 1; i-- > 0;) LineTo(points[i]);
    } else {
        MoveTo(points.front());
        for (size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
    }
    return Close();
}

Path& Path::AddSmoothPolygon(const std::vector<Pt>& pts, float tension) {
    const size_t n = pts.size();
    if (n < 3) return AddPolygon(pts);
    // The default tension 0.5 gives 1/6, the usual Catmull-Rom factor; 0 puts the controls on the
    // end points and gives straight sides.
    const float k = tension / 3.f;
    MoveTo(pts[0]);
    for (size_t i = 0; i < n; ++i) {
        // Indices wrap round, so the last piece ends on pts[0] and Close has no gap to bridge.
        Pt p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
        CubicTo(p1 + (p2 - p0) * k, p2 - (p3 - p1) * k, p2);
    }
    return Close();
}

Path& Path::AddStar(Pt centre, int points, float outer, float inner, float rotationDeg) {
    std::vector<Pt> v;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate every 180 / points degrees, 36 for five tips. The -90 puts
        // the first tip towards negative y.
        float a = (rotationDeg - 90.f + 180.f * float(i) / float(points)) * kPi / 180.f;
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return AddPolygon(v);
}

Path Path::Transformed(const Affine& m) const {
    Path out = *this;
    for (Pt& p : out.points_) p = m.Apply(p);
    // The pen state is mapped too, so that drawing can continue on the copy.
    out.start_ = m.Apply(start_);
    out.last_ = m.Apply(last_);
    return out;
}

Path Path::Reversed() const {
    // Rebuild each contour from its verb list, walking it backwards.
    Path out;
    size_t vi = 0, pi = 0;
    while (vi < verbs_.size()) {
        if (verbs_[vi] != Verb::Move) {
            ++vi;
            continue;
        }
        // Each segment keeps its starting point, since that is where it ends when walked
        // backwards.
        struct Seg {
            Verb verb;
            Pt from, c1, c2;
        };
        std::vector<Seg> segs;
        Pt cur = points_[pi++];
        bool closed = false;
        ++vi;
        while (vi < verbs_.size() && verbs_[vi] != Verb::Move) {
            if (verbs_[vi] == Verb::Close) closed = true;
            if (verbs_[vi] == Verb::Line) {
                segs.push_back({Verb::Line, cur, {}, {}});
                cur = points_[pi++];
            } else if (verbs_[vi] == Verb::Cubic) {
                segs.push_back({Verb::Cubic, cur, points_[pi], points_[pi + 1]});
                cur = points_[pi + 2];
                pi += 3;
            }
            ++vi;
        }
        // Begins at the old end point. A closed A, B, C becomes C, B, A, and Close then supplies
        // the edge from A to C.
        out.MoveTo(cur);
        for (size_t i = segs.size(); i-- > 0;) {
            if (segs[i].verb == Verb::Line)
                out.LineTo(segs[i].from);
            else
                out.CubicTo(segs[i].c2, segs[i].c1, segs[i].from);
        }
        if (closed) out.Close();
    }
    return out;
}

Path& Path::Append(const Path& other) {
    verbs_.insert(verbs_.end(), other.verbs_.begin(), other.verbs_.end());
    points_.insert(points_.end(), other.points_.begin(), other.points_.end());
    open_ = other.open_;
    start_ = other.start_;
    last_ = other.last_;
    return *this;
}

std::vector<Contour> Path::Flatten(const Affine& m, float tolerance) const {
    std::vector<Contour> out;
    size_t pi = 0;
    Pt cur{};
    for (Verb v : verbs_) {
        switch (v) {
            case Verb::Move:
                out.emplace_back();
                cur = m.Apply(points_[pi++]);
                out.back().points.push_back(cur);
                break;
            case Verb::Line:
                cur = m.Apply(points_[pi++]);
                out.back().points.push_back(cur);
                break;
            case Verb::Cubic: {
                // Control points are mapped before subdividing, so the tolerance applies in the
                // target space.
                Pt p0 = cur, p1 = m.Apply(points_[pi]), p2 = m.Apply(points_[pi + 1]),
                   p3 = m.Apply(points_[pi + 2]);
                pi += 3;
                // Segment count from the second difference bound of the cubic.
                float dd = std::max(Dist(p0 - p1 * 2.f + p2, {}), Dist(p1 - p2 * 2.f + p3, {}));
                // With n pieces the chord error is at most 0.75 * dd / n^2, solved here for n: dd
                // = 12 and tolerance 0.25 give 6 pieces. `tolerance` must be above zero, and the
                // cap of 256 wins over it on huge curves.
                int n = std::clamp(int(std::ceil(std::sqrt(0.75f * dd / tolerance))), 1, 256);
                for (int i = 1; i <= n; ++i) {
                    float t = float(i) / float(n), u = 1.f - t;
                    float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
                    out.back().points.push_back({b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x,
                                                 b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y});
                }
                cur = p3;
                break;
            }
            case Verb::Close:
                if (!out.empty()) out.back().closed = true;
                break;
        }
    }
    return out;
}

}  // namespace dw
