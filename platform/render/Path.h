#pragma once
// Vector outlines for the software painter: straight lines and cubic curves, closed into
// contours. Points are in the painter's user space; curves are flattened only when painted,
// after the painter's transform, so they stay smooth at any scale.

#include <vector>

namespace dw {

/// A point or offset in a painter's user space.
struct Pt {
    float x = 0.f, y = 0.f;
    constexpr Pt operator+(Pt o) const { return {x + o.x, y + o.y}; }
    constexpr Pt operator-(Pt o) const { return {x - o.x, y - o.y}; }
    constexpr Pt operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Pt&) const = default;
};

/// An affine map: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Pt Apply(Pt p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    /// This map followed by `outer`.
    Affine Then(const Affine& outer) const;
    Affine Inverse() const;
    /// Square root of the area scale: how long a user-space unit is on average.
    float Scale() const;
    static Affine Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Counter-clockwise on screen when y points up, clockwise when y points down.
    static Affine Rotation(float degrees);
};

/// One flattened contour in the painter's pixel space.
struct Contour {
    std::vector<Pt> points;
    bool closed = false;  ///< ended by Close(); filling treats every contour as closed
};

class Path {
  public:
    enum class Verb { Move, Line, Cubic, Close };

    /// Starts a new contour (the previous one stays open unless Close() was called).
    Path& MoveTo(Pt p);
    Path& LineTo(Pt p);
    Path& QuadTo(Pt c, Pt p);
    Path& CubicTo(Pt c1, Pt c2, Pt p);
    /// Circular arc around `centre` from angle `from` to `to` in degrees, the point at
    /// angle t being centre + radius * (cos t, sin t); starts a contour if none is open,
    /// else joins it with a line.
    Path& ArcTo(Pt centre, float radius, float from, float to);
    Path& Close();

    // Closed shapes. `reverse` flips the direction, which cuts a hole under the
    // non-zero rule when the hole runs opposite to its outline.
    Path& AddRect(float x, float y, float w, float h, bool reverse = false);
    Path& AddRoundedRect(float x, float y, float w, float h, float radius, bool reverse = false);
    Path& AddEllipse(Pt centre, float rx, float ry, bool reverse = false);
    Path& AddCircle(Pt centre, float r, bool reverse = false) {
        return AddEllipse(centre, r, r, reverse);
    }
    Path& AddPolygon(const std::vector<Pt>& points, bool reverse = false);
    /// Closed curve through `points` (Catmull-Rom turned into cubic pieces).
    Path& AddSmoothPolygon(const std::vector<Pt>& points, float tension = 0.5f);
    /// Star or gear-like outline: `points` tips alternating between two radii.
    Path& AddStar(Pt centre, int points, float outer, float inner, float rotationDeg = 0);

    /// Copy with every point mapped by `m`.
    Path Transformed(const Affine& m) const;
    /// Every contour reversed.
    Path Reversed() const;
    /// Appends all contours of `other`.
    Path& Append(const Path& other);

    bool Empty() const { return verbs_.empty(); }
    const std::vector<Verb>& Verbs() const { return verbs_; }
    const std::vector<Pt>& Points() const { return points_; }

    /// Flattens into polylines after mapping by `m`, with curve error below `tolerance`
    /// in the mapped space.
    std::vector<Contour> Flatten(const Affine& m, float tolerance) const;

  private:
    std::vector<Verb> verbs_;
    std::vector<Pt> points_;  // Move/Line: 1 point, Cubic: 3 points, Close: none
    bool open_ = false;
    Pt start_{}, last_{};
};

}  // namespace dw
