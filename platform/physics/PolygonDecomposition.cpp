/*
 * Prepares polygon outlines and splits them into convex pieces. DecomposeConvex drops straight
 * corners, makes the order counter-clockwise, cuts the outline into triangles and merges these
 * across shared edges up to a corner limit. Triangles and pieces are lists of indices into one
 * point array until the final copy. The convexity tests take a left turn as convex, so the winding
 * must be settled before any cutting.
 */
#include "platform/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace dw::polygon {
namespace {

// Twice the signed area of triangle abc, positive when c lies left of the line from a to b. For
// (0,0), (1,0), (0,1) it is 1.
float Cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Tolerance for "turns left" relative to the edge lengths, so collinear runs of a
// terrain profile count as straight whatever their scale.
bool TurnsLeft(Vec2 a, Vec2 b, Vec2 c) {
    // The cross product equals both edge lengths times the sine of the turn, so this bounds the
    // sine. Two edges of length 10 need a cross product above 0.0001.
    const float scale = (b - a).Length() * (c - b).Length();
    return Cross(a, b, c) > 1e-6f * scale;
}

// Inside or on the border of the counter-clockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0.f && Cross(b, c, p) >= 0.f && Cross(c, a, p) >= 0.f;
}

// Cuts off one convex corner at a time and returns index triples. prev and next form a ring of the
// corners still left, so a cut only relinks two neighbours. Needs at least three points in
// counter-clockwise order.
std::vector<std::vector<int>> EarClip(const std::vector<Vec2>& pts) {
    const int n = static_cast<int>(pts.size());
    std::vector<int> prev(n), next(n);
    for (int i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    auto isEar = [&](int i) {
        const int p = prev[i], q = next[i];
        if (!TurnsLeft(pts[p], pts[i], pts[q])) return false;
        for (int j = next[q]; j != p; j = next[j]) {
            // Only reflex corners can lie inside an ear of a simple polygon.
            if (TurnsLeft(pts[prev[j]], pts[j], pts[next[j]])) continue;
            // InTriangle counts the border as inside, so a corner at the same position as one of
            // the ear's own would block it wrongly.
            if (pts[j] == pts[p] || pts[j] == pts[i] || pts[j] == pts[q]) continue;
            if (InTriangle(pts[j], pts[p], pts[i], pts[q])) return false;
        }
        return true;
    };
    std::vector<std::vector<int>> tris;
    tris.reserve(n);
    int count = n;
    int i = 0;
    while (count > 3) {
        int tried = 0;
        while (tried < count && !isEar(i)) {
            i = next[i];
            ++tried;
        }
        // A full round without an ear ends the cutting; the triangles found so far are still
        // returned.
        if (tried == count) return tris;  // not a simple polygon
        const int p = prev[i], q = next[i];
        tris.push_back({p, i, q});
        next[p] = q;
        prev[q] = p;
        --count;
        i = p;  // the neighbours are the corners whose ear state changed
    }
    // The last three corners form a triangle without an ear test. Five corners thus give two cuts
    // and this one, three triangles in all.
    tris.push_back({prev[i], i, next[i]});
    return tris;
}

// Packs a directed edge, so a to b and b to a have different keys. The casts to 32 bits keep a
// sign from spreading into the upper half.
std::uint64_t EdgeKey(int a, int b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
           static_cast<std::uint32_t>(b);
}

// Hertel-Mehlhorn: drop diagonals while both ends stay convex and the piece fits.
void MergeConvex(const std::vector<Vec2>& pts, std::vector<std::vector<int>>& polys,
                 int maxVertices) {
    // Maps each directed edge to its piece. All pieces run counter-clockwise, so a neighbour holds
    // the shared edge in the opposite direction.
    std::unordered_map<std::uint64_t, int> owner;
    owner.reserve(polys.size() * 3);
    for (int id = 0; id < static_cast<int>(polys.size()); ++id) {
        const auto& poly = polys[id];
        for (size_t k = 0; k < poly.size(); ++k)
            owner[EdgeKey(poly[k], poly[(k + 1) % poly.size()])] = id;
    }
    // Merged pieces are only marked, because the owner map stores positions in polys that must not
    // shift.
    std::vector<bool> dead(polys.size(), false);
    bool merged = true;
    while (merged) {
        merged = false;
        for (int id = 0; id < static_cast<int>(polys.size()); ++id) {
            if (dead[id]) continue;
            for (size_t k = 0; k < polys[id].size(); ++k) {
                auto& poly = polys[id];
                const int a = poly[k], b = poly[(k + 1) % poly.size()];
                auto it = owner.find(EdgeKey(b, a));
                if (it == owner.end() || it->second == id || dead[it->second]) continue;
                const int other = it->second;
                const auto& q = polys[other];
                // The two shared corners count once: with a limit of 8, two pieces of 5 corners
                // fit, but 6 and 5 would make 9.
                if (poly.size() + q.size() - 2 > static_cast<size_t>(maxVertices)) continue;
                // poly from b round to a, then q's corners strictly between a and b.
                std::vector<int> out;
                out.reserve(poly.size() + q.size() - 2);
                for (size_t s = 0; s < poly.size(); ++s)
                    out.push_back(poly[(k + 1 + s) % poly.size()]);
                // Pieces {0,1,2} and {0,2,3} share the edge with a = 2 and b = 0. The first gives
                // 0, 1, 2; starting after 2 in the second adds 3.
                const size_t qa = std::find(q.begin(), q.end(), a) - q.begin();
                for (size_t s = 1; s + 1 < q.size(); ++s) out.push_back(q[(qa + s) % q.size()]);
                // Joining changes the angle only at a and b, so only these are tested. A straight
                // corner passes.
                auto convexAt = [&](size_t at) {
                    const size_t m = out.size();
                    return Cross(pts[out[(at + m - 1) % m]], pts[out[at]],
                                 pts[out[(at + 1) % m]]) >= 0.f;
                };
                // b is out[0], a is out[poly.size() - 1].
                if (!convexAt(0) || !convexAt(poly.size() - 1)) continue;
                owner.erase(EdgeKey(a, b));
                owner.erase(EdgeKey(b, a));
                // The outer edges of the absorbed piece now belong to the grown one, so later
                // lookups must find its id.
                for (size_t s = 0; s < q.size(); ++s) {
                    auto e = owner.find(EdgeKey(q[s], q[(s + 1) % q.size()]));
                    if (e != owner.end() && e->second == other) e->second = id;
                }
                dead[other] = true;
                poly = std::move(out);
                merged = true;
                // The loop's increment wraps this back to 0.
                k = static_cast<size_t>(-1);  // rescan the grown piece
            }
        }
    }
    std::vector<std::vector<int>> alive;
    for (size_t id = 0; id < polys.size(); ++id)
        if (!dead[id]) alive.push_back(std::move(polys[id]));
    polys = std::move(alive);
}

}  // namespace

// Positive for counter-clockwise outlines. Sums in double because large products nearly cancel far
// from the origin.
float SignedArea(std::span<const Vec2> outline) {
    double area = 0.0;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(area * 0.5);
}

// Measures from the last corner kept, not the last one read: with a distance of 1, points at 0,
// 0.6 and 1.2 on a line keep 0 and 1.2. The end is then trimmed against the first corner, which
// always stays.
std::vector<Vec2> Weld(std::span<const Vec2> outline, float minDistance) {
    std::vector<Vec2> out;
    out.reserve(outline.size());
    const float min2 = minDistance * minDistance;
    for (Vec2 p : outline)
        if (out.empty() || (p - out.back()).SqrLength() >= min2) out.push_back(p);
    while (out.size() > 1 && (out.back() - out.front()).SqrLength() < min2) out.pop_back();
    return out;
}

std::vector<Vec2> DropCollinear(std::span<const Vec2> outline) {
    std::vector<Vec2> pts(outline.begin(), outline.end());
    bool changed = true;
    while (changed && pts.size() > 3) {
        changed = false;
        std::vector<Vec2> out;
        out.reserve(pts.size());
        const size_t n = pts.size();
        for (size_t i = 0; i < n; ++i) {
            // Using the last kept corner makes a removal count at once for the next one.
            const Vec2 a = out.empty() ? pts[(i + n - 1) % n] : out.back();
            const Vec2 b = pts[i], c = pts[(i + 1) % n];
            const float scale = (b - a).Length() * (c - b).Length();
            if (std::fabs(Cross(a, b, c)) <= 1e-6f * scale) {
                changed = true;
                continue;
            }
            out.push_back(b);
        }
        // A pass that would leave fewer than three corners is discarded, and the points from
        // before it are returned.
        if (out.size() < 3) break;
        pts = std::move(out);
    }
    return pts;
}

std::vector<std::vector<Vec2>> DecomposeConvex(std::span<const Vec2> outline, int maxVertices) {
    std::vector<Vec2> pts = DropCollinear(outline);
    if (pts.size() < 3) return {};
    if (SignedArea(pts) < 0.f) std::reverse(pts.begin(), pts.end());
    std::vector<std::vector<int>> polys = EarClip(pts);
    MergeConvex(pts, polys, std::max(3, maxVertices));
    std::vector<std::vector<Vec2>> out;
    out.reserve(polys.size());
    for (const auto& poly : polys) {
        std::vector<Vec2> piece;
        piece.reserve(poly.size());
        for (int i : poly) piece.push_back(pts[i]);
        out.push_back(std::move(piece));
    }
    return out;
}

// Counts edges crossed going towards positive x; an odd number means inside, whatever the winding.
// For (0.5, 0.5) in the unit square, only the edge at x = 1 counts.
bool Contains(std::span<const Vec2> outline, Vec2 point) {
    bool inside = false;
    const size_t n = outline.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = outline[i], b = outline[j];
        // One strict comparison at both ends counts a shared corner once and skips level edges, so
        // the division below never has a zero divisor.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace dw::polygon
