#include "platform/render/TerrainRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/DrawContext.h"

namespace dw {

struct TerrainRenderer::Frame {
    Span span;
    Vec2 origin;
    Vec2 scale;
    float xMin, xMax, yMin, yMax;  // the view in local units
    float fillBottom;              // the terrain's bottom, or the view's if that is higher
    const WorldView* view;

    Vec2 ToPixel(Vec2 local) const {
        return view->WorldToPixel({origin.x + local.x * scale.x, origin.y + local.y * scale.y});
    }
};

namespace {

// A fill repeat shown larger than this is drawn from its own picture, filtered.
constexpr int kMaxResizedTile = 2048;

float Lerp(Vec2 a, Vec2 b, float x) {
    const float dx = b.x - a.x;
    return dx == 0.f ? b.y : a.y + (b.y - a.y) * (x - a.x) / dx;
}

// Adds a quad of local corners (any winding) with their texture coordinates.
template <class ToPixel>
void PushQuad(DrawContext& ctx, const ToPixel& toPixel, const Vec2 (&p)[4], const Vec2 (&uv)[4],
              Color color) {
    const int base = static_cast<int>(ctx.vertices.size());
    for (int i = 0; i < 4; ++i) ctx.vertices.push_back({toPixel(p[i]), color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) ctx.indices.push_back(base + i);
}

}  // namespace

void TerrainRenderer::SetSurface(std::vector<Vec2> points, float bottom) {
    std::stable_sort(points.begin(), points.end(),
                     [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
    surface_ = std::move(points);
    bottom_ = bottom;
}

TerrainRenderer::Span TerrainRenderer::VisibleSpan(float xMin, float xMax) const {
    const int n = static_cast<int>(surface_.size());
    if (n == 0 || xMax < surface_.front().x || xMin > surface_.back().x) return {};
    auto byX = [](const Vec2& p, float x) { return p.x < x; };
    const int lo = static_cast<int>(std::lower_bound(surface_.begin(), surface_.end(), xMin, byX) -
                                    surface_.begin());
    const int hi =
        static_cast<int>(std::upper_bound(surface_.begin(), surface_.end(), xMax,
                                          [](float x, const Vec2& p) { return x < p.x; }) -
                         surface_.begin());
    return {std::max(0, lo - 1), std::min(n - 1, hi)};
}

float TerrainRenderer::SurfaceY(float x) const {
    if (surface_.empty()) return bottom_;
    if (x <= surface_.front().x) return surface_.front().y;
    if (x >= surface_.back().x) return surface_.back().y;
    auto it = std::lower_bound(surface_.begin(), surface_.end(), x,
                               [](const Vec2& p, float v) { return p.x < v; });
    return Lerp(*(it - 1), *it, x);
}

void TerrainRenderer::Draw(DrawContext& ctx) {
    lastVertices_ = 0;
    if (surface_.size() < 2) return;
    const SceneObject& o = gameObject();
    const Vec3 s3 = o.lossyScale();
    Frame f;
    f.origin = o.position().xy();
    f.scale = {s3.x == 0.f ? 1e-6f : s3.x, s3.y == 0.f ? 1e-6f : s3.y};
    f.view = &ctx.view;
    const Bounds vis = ctx.view.visible();
    float x0 = (vis.min().x - f.origin.x) / f.scale.x, x1 = (vis.max().x - f.origin.x) / f.scale.x;
    float y0 = (vis.min().y - f.origin.y) / f.scale.y, y1 = (vis.max().y - f.origin.y) / f.scale.y;
    f.xMin = std::min(x0, x1);
    f.xMax = std::max(x0, x1);
    f.yMin = std::min(y0, y1);
    f.yMax = std::max(y0, y1);
    f.span = VisibleSpan(f.xMin, f.xMax);
    if (f.span.count() < 2 || f.yMin > f.yMax) return;
    float top = -1e30f;
    for (int i = f.span.first; i <= f.span.last; ++i) top = std::max(top, surface_[i].y);
    if (top < f.yMin || bottom_ > f.yMax) return;
    f.fillBottom = std::max(bottom_, f.yMin);

    TextureId fillTex = fillTexture.empty() ? TextureId{} : ctx.textures.Get(fillTexture);
    if (fillTex && fillTileSize.x > 0.f && fillTileSize.y > 0.f) {
        // Each repeat is drawn from a copy at its size on screen, so the software renderer
        // reads one texel a pixel instead of filtering four; the look is the same.
        const float k = ctx.view.pixelsPerUnit();
        const int w = static_cast<int>(std::lround(fillTileSize.x * k));
        const int h = static_cast<int>(std::lround(fillTileSize.y * k));
        // Once it has stayed that size for a frame: a window being resized is not followed.
        const bool settled = w == shownTileWidth_ && h == shownTileHeight_;
        shownTileWidth_ = w;
        shownTileHeight_ = h;
        if (settled && w >= 1 && h >= 1 && w <= kMaxResizedTile && h <= kMaxResizedTile)
            if (const TextureId resized = ctx.textures.Resized(fillTexture, w, h)) fillTex = resized;
    }
    if (fillTex && fillTileSize.x > 0.f && fillTileSize.y > 0.f)
        DrawTiledFill(ctx, f, fillTex);
    else
        DrawFlatFill(ctx, f);
    lastVertices_ += static_cast<int>(ctx.vertices.size());
    ctx.Flush(fillTex);

    if (edgeWidth > 0.f) {
        const TextureId edgeTex = edgeTexture.empty() ? TextureId{} : ctx.textures.Get(edgeTexture);
        DrawEdge(ctx, f, edgeTex);
        lastVertices_ += static_cast<int>(ctx.vertices.size());
        ctx.Flush(edgeTex);
    }
}

void TerrainRenderer::DrawFlatFill(DrawContext& ctx, const Frame& f) {
    // One strip down to the fill bottom. Where the surface dips under a bottom that is the
    // view's edge, the crossed quad only covers what is off screen anyway.
    const auto toPixel = [&f](Vec2 p) { return f.ToPixel(p); };
    for (int i = f.span.first; i <= f.span.last; ++i) {
        const Vec2 p = surface_[i];
        const int base = static_cast<int>(ctx.vertices.size());
        ctx.vertices.push_back({toPixel(p), fillColor, {}});
        ctx.vertices.push_back({toPixel({p.x, f.fillBottom}), fillColor, {}});
        if (i == f.span.first) continue;
        for (int k : {-2, 0, 1, -2, 1, -1}) ctx.indices.push_back(base + k);
    }
}

void TerrainRenderer::DrawTiledFill(DrawContext& ctx, const Frame& f, TextureId) {
    // SDL clamps texture coordinates, so repeats are separate pieces: the fill is cut into
    // tile-sized cells and each cell is clipped to the ground under the surface.
    const float tw = fillTileSize.x / std::fabs(f.scale.x);
    const float th = fillTileSize.y / std::fabs(f.scale.y);
    const Vec2 first = surface_[f.span.first], last = surface_[f.span.last];
    const float xa = std::max(first.x, f.xMin), xb = std::min(last.x, f.xMax);
    if (xa >= xb) return;
    const auto toPixel = [&f](Vec2 p) { return f.ToPixel(p); };
    std::vector<Vec2> samples;
    int index = f.span.first;
    for (int col = static_cast<int>(std::floor(xa / tw)); col * tw < xb; ++col) {
        const float cx0 = std::max(col * tw, xa), cx1 = std::min((col + 1) * tw, xb);
        if (cx1 <= cx0) continue;
        while (index + 1 < f.span.last && surface_[index + 1].x <= cx0) ++index;
        samples.clear();
        samples.push_back({cx0, Lerp(surface_[index], surface_[index + 1], cx0)});
        int j = index + 1;
        for (; j <= f.span.last && surface_[j].x < cx1; ++j)
            if (surface_[j].x > cx0) samples.push_back(surface_[j]);
        const int seg = std::min(j, f.span.last);
        samples.push_back({cx1, Lerp(surface_[seg - 1], surface_[seg], cx1)});

        float lowest = samples[0].y, highest = samples[0].y;
        for (const Vec2& p : samples) {
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
        const float colLeft = col * tw;
        auto uvOf = [&](Vec2 p, float tileTop) {
            return Vec2{std::clamp((p.x - colLeft) / tw, 0.f, 1.f),
                        std::clamp((tileTop - p.y) / th, 0.f, 1.f)};
        };
        const int rowFirst = static_cast<int>(std::floor(f.fillBottom / th));
        const int rowLast = static_cast<int>(std::floor(std::min(highest, f.yMax) / th));
        for (int row = rowFirst; row <= rowLast; ++row) {
            const float tileTop = (row + 1) * th;
            const float r0 = std::max(row * th, f.fillBottom), r1 = tileTop;
            if (r1 <= r0 || highest <= r0) continue;
            auto piece = [&](const Vec2(&p)[4]) {
                const Vec2 uv[4] = {uvOf(p[0], tileTop), uvOf(p[1], tileTop), uvOf(p[2], tileTop),
                                    uvOf(p[3], tileTop)};
                PushQuad(ctx, toPixel, p, uv, fillColor);
            };
            if (lowest >= r1) {  // the whole cell is under the surface
                piece({{cx0, r1}, {cx1, r1}, {cx1, r0}, {cx0, r0}});
                continue;
            }
            // One rectangle up to the surface's lowest point in the cell, then short
            // pieces between that level and the surface: few large triangles fill
            // fastest in software, and the rectangle hides what lies behind it.
            const float m = std::clamp(lowest, r0, r1);
            if (m > r0) piece({{cx0, m}, {cx1, m}, {cx1, r0}, {cx0, r0}});
            for (size_t k = 0; k + 1 < samples.size(); ++k) {
                const Vec2 a = samples[k], b = samples[k + 1];
                // Split where the surface crosses the pieces' bottom or the cell's top.
                float cuts[4] = {a.x, 0.f, 0.f, b.x};
                int n = 1;
                for (float level : {m, r1})
                    if ((a.y - level) * (b.y - level) < 0.f)
                        cuts[n++] = a.x + (b.x - a.x) * (level - a.y) / (b.y - a.y);
                if (n == 3 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
                cuts[n] = b.x;
                for (int c = 0; c < n; ++c) {
                    const float u = cuts[c], w = cuts[c + 1];
                    if (w <= u) continue;
                    const float yu = std::clamp(Lerp(a, b, u), m, r1);
                    const float yw = std::clamp(Lerp(a, b, w), m, r1);
                    if (yu <= m && yw <= m) continue;
                    piece({{u, yu}, {w, yw}, {w, m}, {u, m}});
                }
            }
        }
    }
}

void TerrainRenderer::DrawEdge(DrawContext& ctx, const Frame& f, TextureId texture) {
    // The strip hangs straight down from the surface, so it never folds over itself on
    // steep slopes; its texture repeats every edgeTileLength along x.
    const float width = edgeWidth / std::fabs(f.scale.y);
    const float tile =
        texture && edgeTileLength > 0.f ? edgeTileLength / std::fabs(f.scale.x) : 1e30f;
    const auto toPixel = [&f](Vec2 p) { return f.ToPixel(p); };
    auto piece = [&](Vec2 a, Vec2 b) {
        const float k = std::floor(((a.x + b.x) * 0.5f) / tile);
        const float ua = texture ? std::clamp(a.x / tile - k, 0.f, 1.f) : 0.f;
        const float ub = texture ? std::clamp(b.x / tile - k, 0.f, 1.f) : 0.f;
        const Vec2 p[4] = {a, b, {b.x, b.y - width}, {a.x, a.y - width}};
        const Vec2 uv[4] = {{ua, 0.f}, {ub, 0.f}, {ub, 1.f}, {ua, 1.f}};
        PushQuad(ctx, toPixel, p, uv, edgeColor);
    };
    for (int i = f.span.first; i < f.span.last; ++i) {
        Vec2 a = surface_[i];
        const Vec2 b = surface_[i + 1];
        if (b.x <= a.x) continue;
        if (texture) {
            for (float cut = (std::floor(a.x / tile) + 1.f) * tile; cut < b.x; cut += tile) {
                const Vec2 m{cut, Lerp(a, b, cut)};
                piece(a, m);
                a = m;
            }
        }
        piece(a, b);
    }
}

}  // namespace dw
