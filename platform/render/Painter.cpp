#include "platform/render/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dw {
namespace {

constexpr int kSubRows = 16;
constexpr float kTolerance = 0.05f;  // curve flattening error, pixels
constexpr float kPi = 3.14159265358979f;

struct Edge {
    float x0, y0, x1, y1;  // y0 < y1
    float slope;           // dx / dy
    int dir;               // +1 downward in the source outline, -1 upward
};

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
    Shader(const Brush& b, const Affine& toPixels) : brush_(b) {
        Rgba c = b.color;
        solid_ = {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
        if (b.kind == Brush::Kind::Solid) return;
        inverse_ = toPixels.Inverse();
        std::vector<GradientStop> stops = b.stops;
        std::sort(stops.begin(), stops.end(),
                  [](const GradientStop& x, const GradientStop& y) { return x.t < y.t; });
        if (stops.empty()) stops.push_back({0, b.color});
        for (int i = 0; i < 256; ++i) {
            float t = float(i) / 255.f;
            Rgba a = stops.front().color, z = stops.back().color;
            Rgba col = t <= stops.front().t ? a : z;
            for (size_t s = 0; s + 1 < stops.size(); ++s) {
                if (t >= stops[s].t && t <= stops[s + 1].t) {
                    float span = stops[s + 1].t - stops[s].t;
                    float u = span > 0 ? (t - stops[s].t) / span : 0.f;
                    col = stops[s].color.Mix(stops[s + 1].color, u);
                    break;
                }
            }
            lut_[i] = {col.r / 255.f, col.g / 255.f, col.b / 255.f, col.a / 255.f};
        }
        Pt d = b.p1 - b.p0;
        float len2 = d.x * d.x + d.y * d.y;
        invLen2_ = len2 > 0 ? 1.f / len2 : 0.f;
    }

    const std::array<float, 4>& At(float px, float py) const {
        if (brush_.kind == Brush::Kind::Solid) return solid_;
        Pt u = inverse_.Apply({px, py});
        float t;
        if (brush_.kind == Brush::Kind::Linear) {
            t = ((u.x - brush_.p0.x) * (brush_.p1.x - brush_.p0.x) +
                 (u.y - brush_.p0.y) * (brush_.p1.y - brush_.p0.y)) *
                invLen2_;
        } else {
            t = std::hypot(u.x - brush_.p0.x, u.y - brush_.p0.y) / std::max(1e-6f, brush_.radius);
        }
        return lut_[int(Clamp01(t) * 255.f + 0.5f)];
    }

  private:
    const Brush& brush_;
    Affine inverse_;
    std::array<float, 4> solid_{};
    std::array<std::array<float, 4>, 256> lut_{};
    float invLen2_ = 0;
};

void BlendPixel(uint8_t* p, const std::array<float, 4>& c, float k, BlendMode mode) {
    float sa = c[3] * k;
    if (sa <= 0.f) return;
    float da = p[3] / 255.f;
    auto put = [](float v) { return uint8_t(std::clamp(v * 255.f + 0.5f, 0.f, 255.f)); };
    switch (mode) {
        case BlendMode::Over: {
            float oa = sa + da * (1.f - sa);
            float w = da * (1.f - sa);
            for (int i = 0; i < 3; ++i) p[i] = put((c[i] * sa + p[i] / 255.f * w) / oa);
            p[3] = put(oa);
            break;
        }
        case BlendMode::Atop:
            if (da <= 0.f) return;
            for (int i = 0; i < 3; ++i) p[i] = put(c[i] * sa + p[i] / 255.f * (1.f - sa));
            break;
        case BlendMode::Erase:
            p[3] = put(da * (1.f - sa));
            break;
    }
}

}  // namespace

void RasterizeCoverage(const std::vector<Contour>& contours, FillRule rule, int width, int height,
                       const std::function<void(int, int, int, const float*)>& sink) {
    std::vector<Edge> edges;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const Contour& c : contours) {
        const auto& pts = c.points;
        for (size_t i = 0; i < pts.size(); ++i) {
            Pt a = pts[i], b = pts[(i + 1) % pts.size()];
            minX = std::min(minX, a.x);
            maxX = std::max(maxX, a.x);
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

    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    const int span = bx1 - bx0;
    std::vector<float> direct(size_t(span) + 2, 0.f), delta(size_t(span) + 2, 0.f),
        cover(size_t(span) + 1, 0.f);
    std::vector<const Edge*> active;
    std::vector<Crossing> xs;
    size_t next = 0;
    const float weight = 1.f / kSubRows;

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
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [y](const Edge* e) { return e->y1 <= float(y); }),
                     active.end());
        if (active.empty()) continue;
        int lo = span, hi = 0;
        for (int s = 0; s < kSubRows; ++s) {
            float sy = float(y) + (float(s) + 0.5f) / kSubRows;
            xs.clear();
            for (const Edge* e : active)
                if (sy >= e->y0 && sy < e->y1)
                    xs.push_back({e->x0 + (sy - e->y0) * e->slope, e->dir});
            if (xs.size() < 2) continue;
            std::sort(xs.begin(), xs.end(),
                      [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int wind = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                wind += xs[i].dir;
                bool inside = rule == FillRule::NonZero ? wind != 0 : (wind & 1) != 0;
                if (inside) addSpan(xs[i].x, xs[i + 1].x, lo, hi);
            }
        }
        if (lo >= hi) continue;
        // Every delta entry sits at or after `lo`, so the running sum starts there.
        float run = 0;
        for (int x = lo; x < hi; ++x) {
            run += delta[x];
            cover[x - lo] = std::min(1.f, run + direct[x]);
        }
        sink(y, bx0 + lo, bx0 + hi, cover.data());
        std::fill(direct.begin(), direct.end(), 0.f);
        std::fill(delta.begin(), delta.end(), 0.f);
    }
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
    Shader shader(brush, state_.transform);
    const float opacity = state_.opacity;
    const std::vector<float>* clip = state_.clip.get();
    const BlendMode mode = state_.blend;
    RasterizeCoverage(contours, rule, target_.width, target_.height,
                      [&](int y, int x0, int x1, const float* cov) {
                          uint8_t* row = target_.Row(y);
                          const float* clipRow =
                              clip ? clip->data() + size_t(y) * size_t(target_.width) : nullptr;
                          for (int x = x0; x < x1; ++x) {
                              float k = cov[x - x0] * opacity;
                              if (clipRow) k *= clipRow[x];
                              if (k <= 0.f) continue;
                              BlendPixel(row + x * 4, shader.At(x + 0.5f, y + 0.5f), k, mode);
                          }
                      });
}

void Painter::Stroke(const Path& path, float width, const Brush& brush) {
    if (path.Empty() || width <= 0) return;
    const float hw = 0.5f * width * state_.transform.Scale();
    auto contours = path.Flatten(state_.transform, kTolerance);
    // Each segment becomes a quad and each vertex a disc, all wound the same way, so the
    // non-zero rule paints their union.
    Path pixels;
    int discSegments = std::clamp(int(std::ceil(2 * kPi * hw / 1.5f)), 12, 96);
    auto disc = [&](Pt c) {
        std::vector<Pt> v;
        for (int i = 0; i < discSegments; ++i) {
            float a = -2 * kPi * float(i) / float(discSegments);
            v.push_back({c.x + hw * std::cos(a), c.y + hw * std::sin(a)});
        }
        pixels.AddPolygon(v);
    };
    for (const Contour& c : contours) {
        const auto& p = c.points;
        if (p.empty()) continue;
        size_t n = p.size();
        size_t segs = c.closed ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            Pt a = p[i], b = p[(i + 1) % n];
            Pt d = b - a;
            float len = std::hypot(d.x, d.y);
            if (len < 1e-6f) continue;
            Pt nrm{-d.y / len * hw, d.x / len * hw};
            pixels.AddPolygon({a + nrm, b + nrm, b - nrm, a - nrm});
        }
        for (const Pt& v : p) disc(v);
    }
    Save();
    state_.transform = Affine{};
    Fill(pixels, brush, FillRule::NonZero);
    Restore();
}

void Painter::FillOutlined(const Path& path, const Brush& fill, Rgba outline, float width) {
    Path closed = path;
    closed.Close();
    Stroke(closed, width * 2.f, outline);
    Fill(path, fill);
}

void Painter::Save() {
    stack_.push_back(state_);
}

void Painter::Restore() {
    if (stack_.empty()) return;
    state_ = stack_.back();
    stack_.pop_back();
}

void Painter::Translate(float x, float y) {
    state_.transform = Affine::Translation(x, y).Then(state_.transform);
}

void Painter::Scale(float sx, float sy) {
    state_.transform = Affine::Scaling(sx, sy).Then(state_.transform);
}

void Painter::Rotate(float degrees) {
    state_.transform = Affine::Rotation(degrees).Then(state_.transform);
}

void Painter::ClipTo(const Path& path, FillRule rule) {
    if (target_.Empty()) return;
    auto mask = std::make_shared<std::vector<float>>(size_t(target_.width) * target_.height, 0.f);
    RasterizeCoverage(path.Flatten(state_.transform, kTolerance), rule, target_.width,
                      target_.height, [&](int y, int x0, int x1, const float* cov) {
                          std::copy(cov, cov + (x1 - x0),
                                    mask->begin() + long(y) * target_.width + x0);
                      });
    if (state_.clip)
        for (size_t i = 0; i < mask->size(); ++i) (*mask)[i] *= (*state_.clip)[i];
    state_.clip = std::move(mask);
}

}  // namespace dw
