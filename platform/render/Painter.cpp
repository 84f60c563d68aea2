/*
 * Paints vector outlines onto a picture with anti-aliased edges. Fill flattens a path into
 * pixel-space contours, RasterizeCoverage turns them into runs of per-pixel coverage, and
 * CompositeRow scales each run by clip and opacity and blends in the colours a Shader looks up.
 * Non-zero fills go through AreaAccumulator and even-odd ones through RasterizeScanlines, both
 * reporting to the same kind of sink. Stroke builds its outline from quads and wedges and hands it
 * to Fill, while ClipTo stores coverage as a mask instead of painting it. Transform, clip, opacity
 * and blend mode sit in one state that Save and Restore stack.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace dw {
namespace {

// Vertical samples per pixel row in RasterizeScanlines; each adds up to 1/16 of a pixel's
// coverage.
constexpr int kSubRows = 16;
constexpr float kTolerance = 0.05f;  // curve flattening error, pixels
constexpr float kPi = 3.14159265358979f;

// One non-horizontal side of a contour, turned so that it runs downward; dir remembers which way
// it ran before, which the winding count needs.
struct Edge {
    float x0, y0, x1, y1;  // y0 < y1
    float slope;           // dx / dy
    int dir;               // +1 downward in the source outline, -1 upward
};

// Where an edge meets the sample line of one sub-row.
struct Crossing {
    float x;
    int dir;
};

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Colour lookup for a brush: solid, or 256 gradient samples in straight float RGBA.
class Shader {
  public:
    // Prepares the colours once per shape, so that a gradient pixel costs a position calculation
    // and a table read. The brush is held by reference and must outlive the shader.
    Shader(const Brush& b, const Affine& toPixels) : brush_(b) {
        Rgba c = b.color;
        solid_ = {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
        // Index returns 0 for a solid brush, so BytesAt finds its colour here without a test of
        // its own.
        bytes_.fill(c);
        opaque_ = c.a == 255;
        if (b.kind == Brush::Kind::Solid) return;
        // Starts over as true and is then combined with each of the 256 samples; one translucent
        // sample is enough to clear it.
        opaque_ = true;
        inverse_ = toPixels.Inverse();
        std::vector<GradientStop> stops = b.stops;
        std::sort(stops.begin(), stops.end(),
                  [](const GradientStop& x, const GradientStop& y) { return x.t < y.t; });
        if (stops.empty()) stops.push_back({0, b.color});
        for (int i = 0; i < 256; ++i) {
            float t = float(i) / 255.f;
            Rgba a = stops.front().color, z = stops.back().color;
            // Colour for a t outside the stops: the first stop's before them, the last stop's
            // after them. The loop replaces it when t falls between two neighbours.
            Rgba col = t <= stops.front().t ? a : z;
            for (size_t s = 0; s + 1 < stops.size(); ++s) {
                if (t >= stops[s].t && t <= stops[s + 1].t) {
                    float span = stops[s + 1].t - stops[s].t;
                    // Two stops at the same t have no span to divide by, so the earlier one's
                    // colour is taken.
                    float u = span > 0 ? (t - stops[s].t) / span : 0.f;
                    col = stops[s].color.Mix(stops[s + 1].color, u);
                    break;
                }
            }
            lut_[i] = {col.r / 255.f, col.g / 255.f, col.b / 255.f, col.a / 255.f};
            bytes_[i] = {col.r, col.g, col.b, col.a};
            opaque_ = opaque_ && col.a == 255;
        }
        Pt d = b.p1 - b.p0;
        float len2 = d.x * d.x + d.y * d.y;
        // With both end points equal there is no direction: the factor 0 makes t = 0 everywhere,
        // and the whole shape takes the first sample.
        float inv = len2 > 0 ? 1.f / len2 : 0.f;
        // t is affine in the pixel position: fold the inverse map into three numbers.
        const Affine& m = inverse_;
        // Together these give the projection of the unmapped pixel onto the line from p0 to p1, as
        // a fraction of its length. With no transform and a line from (0, 0) to (10, 0), ta_ is
        // 0.1 and the others 0, so a pixel centre at x = 5.5 has t = 0.55.
        ta_ = (m.a * d.x + m.b * d.y) * inv;
        tb_ = (m.c * d.x + m.d * d.y) * inv;
        tc_ = ((m.e - b.p0.x) * d.x + (m.f - b.p0.y) * d.y) * inv;
    }

    const std::array<float, 4>& At(float px, float py) const { return LutOrSolid(Index(px, py)); }
    /// The colour as bytes, for pixels fully covered by an opaque brush.
    const Rgba& BytesAt(float px, float py) const { return bytes_[size_t(Index(px, py))]; }
    /// True when every colour of the brush is opaque.
    bool Opaque() const { return opaque_; }

  private:
    const std::array<float, 4>& LutOrSolid(int i) const {
        return brush_.kind == Brush::Kind::Solid ? solid_ : lut_[size_t(i)];
    }
    int Index(float px, float py) const {
        if (brush_.kind == Brush::Kind::Solid) return 0;
        float t;
        if (brush_.kind == Brush::Kind::Linear) {
            t = ta_ * px + tb_ * py + tc_;
        } else {
            Pt u = inverse_.Apply({px, py});
            float dx = u.x - brush_.p0.x, dy = u.y - brush_.p0.y;
            // The floor on the radius avoids a division by zero.
            t = std::sqrt(dx * dx + dy * dy) / std::max(1e-6f, brush_.radius);
        }
        // Picks the nearest sample, the end ones serving everything beyond: t = 0.5 gives 128, t =
        // 1.7 gives 255.
        return int(Clamp01(t) * 255.f + 0.5f);
    }

    const Brush& brush_;
    Affine inverse_;
    std::array<float, 4> solid_{};
    std::array<std::array<float, 4>, 256> lut_{};
    std::array<Rgba, 256> bytes_{};
    bool opaque_ = false;
    float ta_ = 0, tb_ = 0, tc_ = 0;
};

// Blends one straight-alpha float colour into a pixel, with k (coverage times opacity times clip)
// scaling its alpha.
void BlendPixel(uint8_t* p, const std::array<float, 4>& c, float k, BlendMode mode) {
    float sa = c[3] * k;
    if (sa <= 0.f) return;
    float da = p[3] / 255.f;
    auto put = [](float v) { return uint8_t(std::clamp(v * 255.f + 0.5f, 0.f, 255.f)); };
    switch (mode) {
        case BlendMode::Over: {
            if (p[3] == 255) {
                // Opaque picture below: no division needed and alpha stays full.
                const float keep = 1.f - sa;
                for (int i = 0; i < 3; ++i) p[i] = uint8_t(c[i] * sa * 255.f + p[i] * keep + 0.5f);
                break;
            }
            // Above zero because sa is, so the division below is defined even over a fully
            // transparent pixel.
            float oa = sa + da * (1.f - sa);
            float w = da * (1.f - sa);
            for (int i = 0; i < 3; ++i) p[i] = put((c[i] * sa + p[i] / 255.f * w) / oa);
            p[3] = put(oa);
            break;
        }
        // Paints only where the picture already has something and leaves its alpha alone, so the
        // shape's outline does not grow.
        case BlendMode::Atop:
            if (da <= 0.f) return;
            for (int i = 0; i < 3; ++i) p[i] = put(c[i] * sa + p[i] / 255.f * (1.f - sa));
            break;
        // Lowers alpha and leaves the colour bytes: full alpha erased with sa = 0.5 becomes 128.
        // The brush's colour has no effect, only its alpha.
        case BlendMode::Erase:
            p[3] = put(da * (1.f - sa));
            break;
    }
}

// Signed-area accumulation: every edge adds its exact area contribution to the cells it
// crosses; a running sum along each row gives the winding-weighted coverage. Exact for
// any outline; overlapping pieces of one winding add up and clamp, which is the non-zero
// rule everywhere but at pixels where two outlines cross.
class AreaAccumulator {
  public:
    AreaAccumulator(int x0, int y0, int w, int h)
        : x0_(x0), y0_(y0), w_(w), h_(h), cells_(Scratch()) {
        // One scratch buffer per thread, kept all zero between uses (Emit clears what it
        // reads): painting a shape neither allocates nor clears memory.
        const size_t need = size_t(w + 2) * size_t(h);
        // The buffer only grows and each shape lays its rows out at its own stride, so all of it
        // must be zero between uses, not just matching cells. The two extra cells per row take
        // what Draw writes for edges on the box's right side. Accumulators on one thread share the
        // buffer, so a sink must not start another non-zero shape.
        if (cells_.size() < need) cells_.resize(need, 0.f);
        if (cover_.size() < size_t(w)) cover_.resize(size_t(w));
    }

    // Segment in picture pixels. Split where it crosses the box's left and right sides so
    // that clamping x afterwards is exact: a part left of the box becomes a vertical line
    // on its left side (its winding still counts), a part right of it never reaches a
    // visible cell.
    void Line(Pt a, Pt b) {
        const float sides[2] = {float(x0_), float(x0_ + w_)};
        // Room for the start, at most two crossings and the end.
        Pt pts[4] = {a};
        int n = 1;
        float ts[2];
        int nt = 0;
        for (float sx : sides)
            if ((a.x < sx) != (b.x < sx) && a.x != b.x) ts[nt++] = (sx - a.x) / (b.x - a.x);
        // The crossings must follow each other along the segment; one running right to left meets
        // the right side first.
        if (nt == 2 && ts[0] > ts[1]) std::swap(ts[0], ts[1]);
        for (int i = 0; i < nt; ++i)
            pts[n++] = {a.x + (b.x - a.x) * ts[i], a.y + (b.y - a.y) * ts[i]};
        pts[n++] = b;
        for (int i = 0; i + 1 < n; ++i) Draw(pts[i], pts[i + 1]);
    }

    template <typename Sink>
    void Emit(Sink&& sink) {
        std::vector<float>& cover = cover_;
        for (int y = 0; y < h_; ++y) {
            float* row = &cells_[size_t(y) * size_t(w_ + 2)];
            float acc = 0;
            // Hand over each run of covered pixels on its own: the inside of a ring or an
            // outline is skipped instead of visited pixel by pixel.
            int runStart = -1;
            for (int x = 0; x < w_; ++x) {
                // A cell holds the change in coverage from the pixel before it, so the running sum
                // is the pixel's own coverage.
                acc += row[x];
                row[x] = 0.f;
                // The sign only tells which way the outline winds. Two overlapping pieces of one
                // winding sum to 2 and are held at 1.
                float c = std::min(1.f, std::fabs(acc));
                // Above zero rather than at it, because float sums that should cancel can leave a
                // small residue.
                if (c > 1e-4f) {
                    if (runStart < 0) runStart = x;
                    cover[size_t(x)] = c;
                } else if (runStart >= 0) {
                    // A run is handed over as row, first x, x past the end, and coverage starting
                    // at the first x. A row can give several runs, left to right.
                    sink(y0_ + y, x0_ + runStart, x0_ + x, cover.data() + runStart);
                    runStart = -1;
                }
            }
            // The loop stops before the two extra cells, so they are cleared here to keep the
            // buffer all zero for the next shape.
            row[w_] = row[w_ + 1] = 0.f;
            if (runStart >= 0) sink(y0_ + y, x0_ + runStart, x0_ + w_, cover.data() + runStart);
        }
    }

  private:
    // font-rs style exact area of one segment, in box-local coordinates.
    void Draw(Pt p0, Pt p1) {
        // A level segment bounds no area in any row, and dividing by its height would fail.
        if (std::fabs(p0.y - p1.y) <= 1e-6f) return;
        float dir = 1.f;
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            dir = -1.f;
        }
        p0 = {p0.x - float(x0_), p0.y - float(y0_)};
        p1 = {p1.x - float(x0_), p1.y - float(y0_)};
        const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        float x = p0.x;
        // The part above the box is skipped by moving x to where the segment enters row 0.
        if (p0.y < 0) x -= p0.y * dxdy;
        const int yStart = std::max(0, int(p0.y));
        const int yEnd = std::min(h_, int(std::ceil(p1.y)));
        for (int y = yStart; y < yEnd; ++y) {
            float* line = &cells_[size_t(y) * size_t(w_ + 2)];
            // Height of the segment inside this row, at most 1; signed with dir it is the amount
            // the cells of this row receive in total.
            float dy = std::min(float(y + 1), p1.y) - std::max(float(y), p0.y);
            float xnext = x + dxdy * dy;
            float d = dy * dir;
            float xa = std::min(x, xnext), xb = std::max(x, xnext);
            xa = std::clamp(xa, 0.f, float(w_));
            xb = std::clamp(xb, 0.f, float(w_));
            float xaFloor = std::floor(xa);
            int xai = int(xaFloor);
            float xbCeil = std::ceil(xb);
            int xbi = int(xbCeil);
            // The segment stays within one pixel column. A full-height one at x = 2.25 adds 0.75
            // to cell 2 and 0.25 to cell 3, so the running sum is 0.75 at pixel 2 and 1 from pixel
            // 3 on.
            if (xbi <= xai + 1) {
                float xmf = 0.5f * (xa + xb) - xaFloor;
                line[xai] += d - d * xmf;
                line[xai + 1] += d * xmf;
            } else {
                // The segment crosses several columns, each giving the step in area from the one
                // before. From x = 0.5 to 2.5 over a full row, s is 0.5 and cells 0 to 3 get
                // 0.0625, 0.4375, 0.4375 and 0.0625. The running sum is then 0.0625, 0.5, 0.9375
                // and 1.
                float s = 1.f / (xb - xa);
                float xaf = xa - xaFloor;
                float a0 = 0.5f * s * (1.f - xaf) * (1.f - xaf);
                float xbf = xb - xbCeil + 1.f;
                float am = 0.5f * s * xbf * xbf;
                line[xai] += d * a0;
                if (xbi == xai + 2) {
                    line[xai + 1] += d * (1.f - a0 - am);
                } else {
                    float a1 = s * (1.5f - xaf);
                    line[xai + 1] += d * (a1 - a0);
                    for (int xi = xai + 2; xi < xbi - 1; ++xi) line[xi] += d * s;
                    float a2 = a1 + float(xbi - xai - 3) * s;
                    line[xbi - 1] += d * (1.f - a2 - am);
                }
                line[xbi] += d * am;
            }
            // Carries on from the unclamped x, so a segment partly outside the box keeps its slope
            // in later rows.
            x = xnext;
        }
    }

    static std::vector<float>& Scratch() {
        thread_local std::vector<float> cells;
        return cells;
    }
    static std::vector<float>& CoverScratch() {
        thread_local std::vector<float> cover;
        return cover;
    }

    int x0_, y0_, w_, h_;
    std::vector<float>& cells_;
    std::vector<float>& cover_ = CoverScratch();
};

// Paints pixels `from` to `to` (exclusive) of one row: `cov` and `clip` hold their
// coverage and clip values, starting at picture x `from`.
void CompositeRow(uint8_t* row, int from, int to, const float* cov, const float* clip,
                  float opacity, const Shader& shader, BlendMode mode, bool opaque, uint32_t solid,
                  int y) {
    // Colours are looked up at pixel centres, hence the halves here and in x.
    const float py = float(y) + 0.5f;
    // A gradient whose colours are all opaque also just replaces fully covered pixels.
    const bool opaqueGradient = !opaque && mode == BlendMode::Over && shader.Opaque();
    for (int x = from; x < to; ++x) {
        float k = cov[x - from] * opacity;
        if (clip) k *= clip[x - from];
        if (k <= 0.f) continue;
        // Replacing is right only when coverage, opacity and clip are all full; anything less must
        // mix with what is below.
        if (k >= 1.f) {
            if (opaque) {
                std::memcpy(row + x * 4, &solid, 4);
                continue;
            }
            if (opaqueGradient) {
                std::memcpy(row + x * 4, &shader.BytesAt(float(x) + 0.5f, py), 4);
                continue;
            }
        }
        BlendPixel(row + x * 4, shader.At(float(x) + 0.5f, py), k, mode);
    }
}

}  // namespace

// Even-odd needs the winding per span: crossings sorted on 16 sub-rows per pixel row,
// each span's horizontal coverage exact.
void RasterizeScanlines(const std::vector<Contour>& contours, FillRule rule, int width, int height,
                        const std::function<void(int, int, int, const float*)>& sink) {
    std::vector<Edge> edges;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const Contour& c : contours) {
        const auto& pts = c.points;
        for (size_t i = 0; i < pts.size(); ++i) {
            // The last point joins back to the first, so open contours are filled as if closed.
            Pt a = pts[i], b = pts[(i + 1) % pts.size()];
            minX = std::min(minX, a.x);
            maxX = std::max(maxX, a.x);
            // Level sides are never crossed by a horizontal sample line; their x has already been
            // counted in the bounds.
            if (a.y == b.y) continue;
            int dir = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            edges.push_back({a.x, a.y, b.x, b.y, (b.x - a.x) / (b.y - a.y), dir});
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, b.y);
        }
    }
    if (edges.empty()) return;
    int y0 = std::max(0, int(std::floor(minY)));
    int y1 = std::min(height, int(std::ceil(maxY)));
    int bx0 = std::max(0, int(std::floor(minX)));
    int bx1 = std::min(width, int(std::ceil(maxX)) + 1);
    if (y0 >= y1 || bx0 >= bx1) return;

    // Ordered by top end, so the row loop can admit edges by moving next forward and never looks
    // back.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    const int span = bx1 - bx0;
    // direct holds coverage for single pixels at a span's ends; delta holds where full coverage
    // starts and stops, summed along the row. Long spans thus cost no more than short ones.
    std::vector<float> direct(size_t(span) + 2, 0.f), delta(size_t(span) + 2, 0.f),
        cover(size_t(span) + 1, 0.f);
    std::vector<const Edge*> active;
    std::vector<Crossing> xs;
    size_t next = 0;
    const float weight = 1.f / kSubRows;

    // Adds one sub-row's span from xa to xb. From 1.25 to 3.5, pixel 1 gets 0.75 of the weight,
    // pixel 2 all of it through delta, and pixel 3 half. lo and hi widen to the pixels touched, hi
    // exclusive.
    auto addSpan = [&](float xa, float xb, int& lo, int& hi) {
        xa = std::clamp(xa, float(bx0), float(bx1)) - float(bx0);
        xb = std::clamp(xb, float(bx0), float(bx1)) - float(bx0);
        if (xb <= xa) return;
        int ia = int(xa), ib = int(xb);
        lo = std::min(lo, ia);
        hi = std::max(hi, std::min(ib + 1, span));
        if (ia == ib) {
            direct[ia] += (xb - xa) * weight;
            return;
        }
        direct[ia] += (float(ia + 1) - xa) * weight;
        delta[ia + 1] += weight;
        delta[ib] -= weight;
        direct[ib] += (xb - float(ib)) * weight;
    };

    for (int y = y0; y < y1; ++y) {
        while (next < edges.size() && edges[next].y0 < float(y + 1))
            active.push_back(&edges[next++]);
        // Edges that end at or above this row's top cannot meet any of its sample lines.
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [y](const Edge* e) { return e->y1 <= float(y); }),
                     active.end());
        if (active.empty()) continue;
        int lo = span, hi = 0;
        for (int s = 0; s < kSubRows; ++s) {
            // Sub-rows are sampled at their middle, so the first one of row 0 lies at 1/32.
            float sy = float(y) + (float(s) + 0.5f) / kSubRows;
            xs.clear();
            // The top end counts and the bottom end does not, so a point shared by two edges of a
            // falling outline is crossed once, not twice.
            for (const Edge* e : active)
                if (sy >= e->y0 && sy < e->y1)
                    xs.push_back({e->x0 + (sy - e->y0) * e->slope, e->dir});
            if (xs.size() < 2) continue;
            // Few crossings per sub-row: insertion sort beats the general sort.
            for (size_t i = 1; i < xs.size(); ++i) {
                Crossing c = xs[i];
                size_t j = i;
                for (; j > 0 && xs[j - 1].x > c.x; --j) xs[j] = xs[j - 1];
                xs[j] = c;
            }
            int wind = 0;
            // Each step covers the gap between two neighbouring crossings. For two nested squares
            // wound alike the winding runs 1, 2, 1, so even-odd leaves the middle open and
            // non-zero fills it.
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                wind += xs[i].dir;
                bool inside = rule == FillRule::NonZero ? wind != 0 : (wind & 1) != 0;
                if (inside) addSpan(xs[i].x, xs[i + 1].x, lo, hi);
            }
        }
        // No span touched the row, so direct and delta are still zero and need no clearing.
        if (lo >= hi) continue;
        // Every delta entry sits at or after `lo`, so the running sum starts there.
        float run = 0;
        for (int x = lo; x < hi; ++x) {
            run += delta[x];
            cover[x - lo] = std::min(1.f, run + direct[x]);
        }
        sink(y, bx0 + lo, bx0 + hi, cover.data());
        // One entry past hi is cleared as well, because a span that reaches the right side writes
        // to the entry after the last pixel.
        std::fill(direct.begin() + lo, direct.begin() + hi + 1, 0.f);
        std::fill(delta.begin() + lo, delta.begin() + hi + 1, 0.f);
    }
}

void RasterizeCoverage(const std::vector<Contour>& contours, FillRule rule, int width, int height,
                       const std::function<void(int, int, int, const float*)>& sink) {
    // Even-odd cannot use the accumulator: it sums winding areas, and an area wound twice would be
    // clamped to full instead of becoming a hole.
    if (rule == FillRule::EvenOdd) {
        RasterizeScanlines(contours, rule, width, height, sink);
        return;
    }
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const Contour& c : contours)
        for (const Pt& q : c.points) {
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
    int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(width, int(std::ceil(maxX)) + 1);
    int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(height, int(std::ceil(maxY)) + 1);
    // The shape lies wholly outside the picture, so the sink is not called.
    if (x0 >= x1 || y0 >= y1) return;
    AreaAccumulator acc(x0, y0, x1 - x0, y1 - y0);
    for (const Contour& c : contours) {
        const auto& p = c.points;
        for (size_t i = 0; i < p.size(); ++i) acc.Line(p[i], p[(i + 1) % p.size()]);
    }
    acc.Emit(sink);
}

Brush Brush::Linear(Pt from, Pt to, Rgba a, Rgba b) {
    return Linear(from, to, {{0, a}, {1, b}});
}

Brush Brush::Linear(Pt from, Pt to, std::vector<GradientStop> stops) {
    Brush br;
    br.kind = Kind::Linear;
    br.p0 = from;
    br.p1 = to;
    br.stops = std::move(stops);
    // The first stop also serves as the plain colour, transparent when there are no stops; Shader
    // falls back on it for an empty list.
    br.color = br.stops.empty() ? Rgba{} : br.stops.front().color;
    return br;
}

Brush Brush::Radial(Pt centre, float radius, Rgba inner, Rgba outer) {
    return Radial(centre, radius, {{0, inner}, {1, outer}});
}

Brush Brush::Radial(Pt centre, float radius, std::vector<GradientStop> stops) {
    Brush br;
    br.kind = Kind::Radial;
    br.p0 = centre;
    br.radius = radius;
    br.stops = std::move(stops);
    br.color = br.stops.empty() ? Rgba{} : br.stops.front().color;
    return br;
}

Painter::Painter(Image& target) : target_(target) {}

void Painter::Fill(const Path& path, const Brush& brush, FillRule rule) {
    if (target_.Empty() || path.Empty()) return;
    auto contours = path.Flatten(state_.transform, kTolerance);
    // The shader gets the same transform as the outline, so a gradient moves, turns and scales
    // with the shape it fills.
    Shader shader(brush, state_.transform);
    const float opacity = state_.opacity;
    const ClipMask* clip = state_.clip.get();
    const BlendMode mode = state_.blend;
    // Opaque solid colour over full coverage just replaces the pixel.
    const bool opaque =
        brush.kind == Brush::Kind::Solid && brush.color.a == 255 && mode == BlendMode::Over;
    // Packed in the picture's byte order and copied with memcpy both ways, so the result does not
    // depend on the machine's byte order.
    const uint8_t solid[4] = {brush.color.r, brush.color.g, brush.color.b, brush.color.a};
    uint32_t solid32;
    std::memcpy(&solid32, solid, 4);
    RasterizeCoverage(contours, rule, target_.width, target_.height,
                      [&](int y, int x0, int x1, const float* cov) {
                          int from = x0, to = x1;
                          if (clip) {
                              if (y < clip->y0 || y >= clip->y1) return;
                              from = std::max(from, clip->x0);
                              to = std::min(to, clip->x1);
                          }
                          // Pointers only ever into the rows: a span clipped away (an
                          // empty clip has no values at all) paints nothing.
                          if (from >= to) return;
                          // The mask stores only its own box, row after row, so the row and column
                          // are counted from its corner.
                          const float* clipRow =
                              clip ? clip->value.data() +
                                         (size_t(y - clip->y0) * size_t(clip->x1 - clip->x0) +
                                          size_t(from - clip->x0))
                                   : nullptr;
                          // Coverage starts at x0 while painting starts at from, so the pointer
                          // moves on by the pixels the clip removed.
                          CompositeRow(target_.Row(y), from, to, cov + (from - x0), clipRow,
                                       opacity, shader, mode, opaque, solid32, y);
                      });
}

void Painter::Stroke(const Path& path, float width, const Brush& brush) {
    if (path.Empty() || width <= 0) return;
    // The contours below are already in pixels, so the half width is scaled to match and all the
    // stroke's pieces are built in picture coordinates.
    const float hw = 0.5f * width * state_.transform.Scale();
    auto contours = path.Flatten(state_.transform, kTolerance);
    // Segments become quads, corners get round wedges and open ends round caps; every
    // piece is wound the same way, so the non-zero rule paints their union.
    Path pixels;
    auto add = [&](std::vector<Pt>& poly) {
        // Twice the signed area of the piece. Its sign is the winding, which AddPolygon is told so
        // that pieces agree; opposite windings would cancel where they overlap and leave holes.
        // Pieces with practically no area are dropped.
        float area = 0;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Pt& a = poly[i];
            const Pt& b = poly[(i + 1) % poly.size()];
            area += a.x * b.y - b.x * a.y;
        }
        if (std::fabs(area) < 1e-9f) return;
        pixels.AddPolygon(poly, area < 0);
    };
    // Wider strokes get finer steps: a half width of 10 gives 0.12, so a half circle takes 27
    // pieces. The limits apply from a half width of 24 up and of 2 down.
    const float arcStep = std::clamp(1.2f / std::max(hw, 0.1f), 0.05f, 0.6f);  // radians
    auto arc = [&](Pt c, float a0, float sweep) {
        // A wedge is a polygon that starts at the corner point and follows the arc around it.
        std::vector<Pt> v = {c};
        int n = std::max(1, int(std::ceil(std::fabs(sweep) / arcStep)));
        for (int i = 0; i <= n; ++i) {
            float a = a0 + sweep * float(i) / float(n);
            v.push_back({c.x + hw * std::cos(a), c.y + hw * std::sin(a)});
        }
        add(v);
    };
    for (const Contour& c : contours) {
        std::vector<Pt> p;
        // Points that all but coincide are dropped, because a segment's direction is found by
        // dividing by its length.
        for (const Pt& q : c.points)
            if (p.empty() || std::hypot(q.x - p.back().x, q.y - p.back().y) > 1e-4f) p.push_back(q);
        if (c.closed && p.size() > 2 &&
            std::hypot(p[0].x - p.back().x, p[0].y - p.back().y) < 1e-4f)
            p.pop_back();
        const size_t n = p.size();
        if (n == 0) continue;
        // A path that shrank to one point is drawn as a round dot.
        if (n == 1) {
            arc(p[0], 0, 2 * kPi);
            continue;
        }
        // Two points cannot enclose anything, so such a contour is stroked as an open line with
        // caps.
        const bool closed = c.closed && n > 2;
        const size_t segs = closed ? n : n - 1;
        std::vector<float> dirs(segs);
        for (size_t i = 0; i < segs; ++i) {
            Pt d = p[(i + 1) % n] - p[i];
            dirs[i] = std::atan2(d.y, d.x);
        }
        // Joins: gentle turns (flattened curves, mostly) get a mitre by lengthening the two
        // quads that meet there, which is indistinguishable from round at these angles and
        // far cheaper; sharper turns get a round wedge on their outer side.
        std::vector<float> extend(n, 0.f);
        for (size_t i = 0; i < n; ++i) {
            bool hasIn = closed || i > 0, hasOut = closed || i + 1 < n;
            // The ends of an open line have no join; they get caps further down, and their extend
            // stays 0.
            if (!hasIn || !hasOut) continue;
            float din = dirs[(i + segs - 1) % segs], dout = dirs[i % segs];
            // Wrapped to half a turn either way: from direction 3 to -3 the plain difference is
            // -6, but the real turn is about 0.28.
            float turn = std::remainder(dout - din, 2 * kPi);
            if (std::fabs(turn) < 1e-3f) continue;
            if (std::fabs(turn) < 0.35f) {
                // The distance from the corner to the mitre tip along the segment: a half width of
                // 5 and a turn of 0.2 lengthen both quads by about 0.5.
                extend[i] = hw * std::tan(std::fabs(turn) * 0.5f);
                continue;
            }
            // Turning left (positive) opens the gap on the right-hand normal side.
            float from = turn > 0 ? din - kPi / 2 : din + kPi / 2;
            // The wedge goes from the incoming segment's normal to the outgoing one's; the sign of
            // turn makes it sweep the right way.
            arc(p[i], from, turn);
        }
        for (size_t i = 0; i < segs; ++i) {
            Pt a = p[i], b = p[(i + 1) % n];
            Pt d = b - a;
            float len = std::hypot(d.x, d.y);
            Pt u{d.x / len, d.y / len};
            a = a - u * extend[i];
            b = b + u * extend[(i + 1) % n];
            Pt nrm{-u.y * hw, u.x * hw};
            std::vector<Pt> quad = {a + nrm, b + nrm, b - nrm, a - nrm};
            add(quad);
        }
        if (!closed) {
            // Each cap is a half circle starting at one side of the line: the first swings round
            // behind the start, the second round ahead of the end.
            arc(p[0], dirs[0] + kPi / 2, kPi);
            arc(p[n - 1], dirs[segs - 1] - kPi / 2, kPi);
        }
    }
    Save();
    // The pieces are already in picture coordinates, so transforming them again would move them
    // twice; clip, opacity and blend mode stay in force.
    state_.transform = Affine{};
    // All pieces go in one fill, so a translucent stroke blends once per pixel and its joins do
    // not show darker.
    Fill(pixels, brush, FillRule::NonZero);
    Restore();
}

void Painter::FillOutlined(const Path& path, const Brush& fill, Rgba outline, float width) {
    Path closed = path;
    closed.Close();
    // The stroke straddles the outline, and the fill then covers its inner half. A width of 3 is
    // therefore stroked at 6 and leaves 3 outside; with a translucent fill the inner half shows
    // through.
    Stroke(closed, width * 2.f, outline);
    Fill(path, fill);
}

void Painter::Save() {
    stack_.push_back(state_);
}

void Painter::Restore() {
    // A Restore without a matching Save changes nothing.
    if (stack_.empty()) return;
    state_ = stack_.back();
    stack_.pop_back();
}

void Painter::Translate(float x, float y) {
    // The new step comes before the existing transform, so calls work in the current local
    // coordinates: after Translate(10, 0) and Scale(2, 2), the point (1, 0) lands at (12, 0).
    state_.transform = Affine::Translation(x, y).Then(state_.transform);
}

void Painter::Scale(float sx, float sy) {
    state_.transform = Affine::Scaling(sx, sy).Then(state_.transform);
}

void Painter::Rotate(float degrees) {
    state_.transform = Affine::Rotation(degrees).Then(state_.transform);
}

// Narrows the clip to the part of the path inside the current one. A new mask is built rather than
// the old one changed, because states saved on the stack may still hold it.
void Painter::ClipTo(const Path& path, FillRule rule) {
    if (target_.Empty()) return;
    auto contours = path.Flatten(state_.transform, kTolerance);
    auto mask = std::make_shared<ClipMask>();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Contour& c : contours)
        for (const Pt& q : c.points) {
            minX = std::min(minX, q.x);
            minY = std::min(minY, q.y);
            maxX = std::max(maxX, q.x);
            maxY = std::max(maxY, q.y);
        }
    mask->x0 = std::clamp(int(std::floor(minX)), 0, target_.width);
    mask->y0 = std::clamp(int(std::floor(minY)), 0, target_.height);
    // The lower limit is the mask's own x0, so a path outside the picture gives an empty box and
    // not a negative width.
    mask->x1 = std::clamp(int(std::ceil(maxX)) + 1, mask->x0, target_.width);
    mask->y1 = std::clamp(int(std::ceil(maxY)) + 1, mask->y0, target_.height);
    if (const ClipMask* old = state_.clip.get()) {
        mask->x0 = std::max(mask->x0, old->x0);
        mask->y0 = std::max(mask->y0, old->y0);
        // When the two boxes do not meet, this keeps the end at the start, and the empty mask
        // makes Fill paint nothing.
        mask->x1 = std::max(mask->x0, std::min(mask->x1, old->x1));
        mask->y1 = std::max(mask->y0, std::min(mask->y1, old->y1));
    }
    const int w = mask->x1 - mask->x0;
    // Starts at zero because the rasterizer reports only covered runs; pixels it does not mention
    // are outside the clip.
    mask->value.assign(size_t(w) * size_t(mask->y1 - mask->y0), 0.f);
    RasterizeCoverage(contours, rule, target_.width, target_.height,
                      [&](int y, int x0, int x1, const float* cov) {
                          if (y < mask->y0 || y >= mask->y1) return;
                          for (int x = std::max(x0, mask->x0); x < std::min(x1, mask->x1); ++x)
                              mask->value[size_t(y - mask->y0) * size_t(w) + size_t(x - mask->x0)] =
                                  cov[x - x0];
                      });
    // Soft edges multiply: a pixel half inside both clips ends at 0.25. The new box lies within
    // the old one by now, so each lookup falls inside the old mask.
    if (const ClipMask* old = state_.clip.get())
        for (int y = mask->y0; y < mask->y1; ++y)
            for (int x = mask->x0; x < mask->x1; ++x)
                mask->value[size_t(y - mask->y0) * size_t(w) + size_t(x - mask->x0)] *=
                    old->At(x, y);
    state_.clip = std::move(mask);
}

}  // namespace dw
