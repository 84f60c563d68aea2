#pragma once
// A small anti-aliased software painter over an Image: the game's pictures are painted
// with it at start-up. Each pixel gets the exact area of the shape over it, so edges get
// smooth partial alpha at any angle.
//
// Coordinates: user space is mapped to pixels by the current transform; pixel (x, y)
// covers [x, x+1) x [y, y+1), y pointing down.

#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Path.h"

namespace dw {

enum class FillRule { NonZero, EvenOdd };

/// How painted colour meets the picture: Over (normal), Atop (only where the picture
/// already has alpha, keeping that alpha: shading inside a shape), Erase (cuts alpha).
enum class BlendMode { Over, Atop, Erase };

struct GradientStop {
    float t;
    Rgba color;
};

/// Solid colour or gradient; gradient geometry is in user space at the time of painting.
struct Brush {
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
    Rgba color{};
    Pt p0{}, p1{};     ///< Linear: from p0 (t = 0) to p1 (t = 1). Radial: centre p0.
    float radius = 1;  ///< Radial: t = 1 at this distance.
    std::vector<GradientStop> stops;

    Brush() = default;
    Brush(Rgba c) : color(c) {}  // NOLINT: a colour is a brush
    static Brush Linear(Pt from, Pt to, Rgba a, Rgba b);
    static Brush Linear(Pt from, Pt to, std::vector<GradientStop> stops);
    static Brush Radial(Pt centre, float radius, Rgba inner, Rgba outer);
    static Brush Radial(Pt centre, float radius, std::vector<GradientStop> stops);
};

class Painter {
  public:
    /// Paints into `target`, which must outlive the painter.
    explicit Painter(Image& target);

    void Fill(const Path& path, const Brush& brush, FillRule rule = FillRule::NonZero);
    /// Round-joined, round-capped line along the path, `width` in user units.
    void Stroke(const Path& path, float width, const Brush& brush);
    /// Outline of `width` around the shape's outside, then the shape on top.
    void FillOutlined(const Path& path, const Brush& fill, Rgba outline, float width);

    // Shorthands.
    void FillCircle(Pt c, float r, const Brush& b) { Fill(Path().AddCircle(c, r), b); }
    void FillEllipse(Pt c, float rx, float ry, const Brush& b) {
        Fill(Path().AddEllipse(c, rx, ry), b);
    }
    void FillRect(float x, float y, float w, float h, const Brush& b) {
        Fill(Path().AddRect(x, y, w, h), b);
    }
    void FillRoundedRect(float x, float y, float w, float h, float r, const Brush& b) {
        Fill(Path().AddRoundedRect(x, y, w, h, r), b);
    }
    void Line(Pt a, Pt b, float width, const Brush& brush) {
        Stroke(Path().MoveTo(a).LineTo(b), width, brush);
    }
    void Polygon(const std::vector<Pt>& pts, const Brush& b) { Fill(Path().AddPolygon(pts), b); }

    /// Save() pushes transform, opacity, blend mode and clip; Restore() pops them.
    void Save();
    void Restore();
    void Translate(float x, float y);
    void Scale(float sx, float sy);
    void Rotate(float degrees);
    void SetTransform(const Affine& m) { state_.transform = m; }
    const Affine& Transform() const { return state_.transform; }
    void SetOpacity(float opacity) { state_.opacity = opacity; }
    void SetBlend(BlendMode mode) { state_.blend = mode; }
    /// Later painting only shows inside `path` (intersected with the current clip).
    void ClipTo(const Path& path, FillRule rule = FillRule::NonZero);

    Image& Target() { return target_; }

  private:
    // Per-pixel visibility 0..1 over a rectangle; outside it nothing shows.
    struct ClipMask {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::vector<float> value;  // (x1 - x0) * (y1 - y0), row by row
        float At(int x, int y) const {
            return value[size_t(y - y0) * size_t(x1 - x0) + size_t(x - x0)];
        }
    };
    struct State {
        Affine transform;
        float opacity = 1.f;
        BlendMode blend = BlendMode::Over;
        std::shared_ptr<const ClipMask> clip;  // or none
    };
    Image& target_;
    State state_;
    std::vector<State> stack_;
};

/// Coverage of closed polylines (pixel space), handed row by row to
/// `sink(y, x0, x1, coverage)` where coverage[x - x0] is 0..1 for x in [x0, x1).
/// Non-zero: exact area per pixel. Even-odd: exact across, 16 samples down each pixel.
void RasterizeCoverage(const std::vector<Contour>& contours, FillRule rule, int width, int height,
                       const std::function<void(int, int, int, const float*)>& sink);

}  // namespace dw
