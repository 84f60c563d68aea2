#include "platform/render/DrawQueue.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dw {
namespace {

// A colour channel the device stores as 255.
constexpr float kSolid = 254.5f / 255.f;
// How far back a draw may move to join a batch of its kind.
constexpr int kMergeWindow = 64;
// A rectangle cut into more parts than this is drawn whole.
constexpr size_t kMaxParts = 64;
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

bool Empty(const RectF& r) {
    return r.w <= 0.f || r.h <= 0.f;
}

bool Overlaps(const RectF& a, const RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

RectF Intersect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool Same(const RectF& a, const RectF& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameClip(const std::optional<RectF>& a, const std::optional<RectF>& b) {
    return a.has_value() == b.has_value() && (!a || Same(*a, *b));
}

// The whole pixels inside `r`: a draw covering `r` sets every one of them.
RectF Inner(const RectF& r) {
    const float x0 = std::ceil(r.x), y0 = std::ceil(r.y);
    const float x1 = std::floor(r.x + r.w), y1 = std::floor(r.y + r.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

void DrawQueue::Subtract(const RectF& r, const std::vector<RectF>& holes, std::vector<RectF>& out) {
    out.clear();
    auto& [near, xs, spans, gaps, previous] = scratch_;
    near.clear();
    for (const RectF& h : holes)
        if (Overlaps(h, r)) near.push_back(&h);
    if (near.empty()) {
        out.push_back(r);
        return;
    }
    const float rx1 = r.x + r.w, ry1 = r.y + r.h;
    xs.assign({r.x, rx1});
    for (const RectF* h : near)
        for (float x : {h->x, h->x + h->w})
            if (x > r.x && x < rx1) xs.push_back(x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    previous.clear();
    size_t previousFirst = 0;
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
        const float xa = xs[k], xb = xs[k + 1];
        spans.clear();
        for (const RectF* h : near)
            if (h->x <= xa && h->x + h->w >= xb)
                spans.push_back({std::max(h->y, r.y), std::min(h->y + h->h, ry1)});
        std::sort(spans.begin(), spans.end());
        gaps.clear();
        float y = r.y;
        for (const auto& [a, b] : spans) {
            if (a > y) gaps.push_back({y, a});
            y = std::max(y, b);
        }
        if (y < ry1) gaps.push_back({y, ry1});
        if (k > 0 && gaps == previous) {
            for (size_t i = previousFirst; i < out.size(); ++i) out[i].w = xb - out[i].x;
            continue;
        }
        previousFirst = out.size();
        for (const auto& [a, b] : gaps) out.push_back({xa, a, xb - xa, b - a});
        previous = gaps;
    }
}

namespace {

Vertex Mix(const Vertex& a, const Vertex& b, float t) {
    return {a.position + (b.position - a.position) * t,
            {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t},
            a.uv + (b.uv - a.uv) * t};
}

bool Near(float a, float b, float eps) {
    return std::fabs(a - b) <= eps;
}

// Attributes vary linearly across a rectangle when opposite corners sum alike.
bool Affine(const Vertex* v) {
    auto sums = [&](auto get) { return Near(get(v[0]) + get(v[2]), get(v[1]) + get(v[3]), 1e-4f); };
    return sums([](const Vertex& x) { return x.uv.x; }) &&
           sums([](const Vertex& x) { return x.uv.y; }) &&
           sums([](const Vertex& x) { return x.color.r; }) &&
           sums([](const Vertex& x) { return x.color.g; }) &&
           sums([](const Vertex& x) { return x.color.b; }) &&
           sums([](const Vertex& x) { return x.color.a; });
}

// Corners 0-1-2-3 going round an axis-aligned rectangle, starting on either axis.
bool AxisAligned(const Vertex* v) {
    const Vec2 a = v[0].position, b = v[1].position, c = v[2].position, d = v[3].position;
    const bool across = a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x;
    const bool down = a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y;
    return (across || down) && a.x != c.x && a.y != c.y;
}

}  // namespace

void DrawQueue::Clear(Color color) {
    clear_ = color;
    pieces_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
}

bool DrawQueue::Uses(TextureId texture) const {
    for (const Piece& p : pieces_)
        if (p.texture == texture) return true;
    return false;
}

void DrawQueue::AddQuad(TextureId texture, const TextureInfo& info, RectF src,
                        const Vec2 (&corners)[4], Color tint, Coverage coverage) {
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
    if (texture && info.size.x > 0.f && info.size.y > 0.f) {
        u0 = src.x / info.size.x;
        v0 = src.y / info.size.y;
        u1 = (src.x + src.w) / info.size.x;
        v1 = (src.y + src.h) / info.size.y;
    }
    const Vertex v[4] = {{corners[0], tint, {u0, v0}},
                         {corners[1], tint, {u1, v0}},
                         {corners[2], tint, {u1, v1}},
                         {corners[3], tint, {u0, v1}}};
    AddPiece(texture, info, v, 4, kQuad, 6, coverage == Coverage::Opaque || info.opaque);
}

void DrawQueue::Add(TextureId texture, const TextureInfo& info, const std::vector<Vertex>& vertices,
                    const std::vector<int>& indices, Coverage coverage) {
    if (vertices.empty()) return;
    const bool opaqueTexture = coverage == Coverage::Opaque || info.opaque;
    std::vector<int>& sequential = sequential_;
    const std::vector<int>* idx = &indices;
    if (indices.empty()) {
        sequential.resize(vertices.size() - vertices.size() % 3);
        for (size_t i = 0; i < sequential.size(); ++i) sequential[i] = static_cast<int>(i);
        idx = &sequential;
    }
    // Lists of separate quads (sprites, tiles, particles) become one piece per quad, so
    // each can be hidden or merged on its own.
    const size_t quads = idx->size() / 6;
    bool separate = idx->size() % 6 == 0 && vertices.size() == quads * 4;
    for (size_t q = 0; separate && q < quads; ++q)
        for (int k = 0; k < 6 && separate; ++k)
            separate = (*idx)[q * 6 + k] == static_cast<int>(q * 4) + kQuad[k];
    if (separate) {
        for (size_t q = 0; q < quads; ++q)
            AddPiece(texture, info, &vertices[q * 4], 4, kQuad, 6, opaqueTexture);
        return;
    }
    for (int i : *idx)
        if (i < 0 || i >= static_cast<int>(vertices.size())) return;
    AddPiece(texture, info, vertices.data(), static_cast<int>(vertices.size()), idx->data(),
             static_cast<int>(idx->size()), opaqueTexture);
}

void DrawQueue::AddPiece(TextureId texture, const TextureInfo& info, const Vertex* v,
                         int vertexCount, const int* idx, int indexCount, bool opaqueTexture) {
    if (indexCount < 3) return;
    if (clips_.empty() || !SameClip(clips_.back(), clip_)) clips_.push_back(clip_);
    Piece p;
    p.texture = texture;
    p.textureSize = info.size;
    p.clip = static_cast<int>(clips_.size()) - 1;
    p.firstVertex = static_cast<int>(vertices_.size());
    p.vertexCount = vertexCount;
    p.firstIndex = static_cast<int>(indices_.size());
    p.indexCount = indexCount;
    Vec2 lo = v[0].position, hi = v[0].position;
    bool solid = !texture || opaqueTexture;
    for (int i = 0; i < vertexCount; ++i) {
        lo = {std::min(lo.x, v[i].position.x), std::min(lo.y, v[i].position.y)};
        hi = {std::max(hi.x, v[i].position.x), std::max(hi.y, v[i].position.y)};
        solid = solid && v[i].color.a >= kSolid;
        vertices_.push_back(v[i]);
    }
    indices_.insert(indices_.end(), idx, idx + indexCount);
    p.box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    if (clip_) p.box = Intersect(p.box, *clip_);
    p.opaque = solid;
    p.rect = vertexCount == 4 && indexCount == 6 && std::equal(idx, idx + 6, kQuad) &&
             AxisAligned(v) && Affine(v);
    pieces_.push_back(p);
}

void DrawQueue::Cut(const Piece& p, const std::vector<RectF>& keep, std::vector<Piece>& out) {
    // The rectangle's attributes at any point, from its corners.
    const Vertex c0 = vertices_[p.firstVertex], c1 = vertices_[p.firstVertex + 1],
                 c3 = vertices_[p.firstVertex + 3];
    const bool across = c0.position.y == c1.position.y;
    auto at = [&](float x, float y) {
        const float s = across ? (x - c0.position.x) / (c1.position.x - c0.position.x)
                               : (y - c0.position.y) / (c1.position.y - c0.position.y);
        const float t = across ? (y - c0.position.y) / (c3.position.y - c0.position.y)
                               : (x - c0.position.x) / (c3.position.x - c0.position.x);
        Vertex v = Mix(c0, c1, s);
        const Vertex d = Mix(c0, c3, t);
        v.position = {x, y};
        v.uv += d.uv - c0.uv;
        v.color = {v.color.r + d.color.r - c0.color.r, v.color.g + d.color.g - c0.color.g,
                   v.color.b + d.color.b - c0.color.b, v.color.a + d.color.a - c0.color.a};
        return v;
    };
    for (const RectF& r : keep) {
        Piece q = p;
        q.box = r;
        q.firstVertex = static_cast<int>(vertices_.size());
        q.firstIndex = static_cast<int>(indices_.size());
        vertices_.push_back(at(r.x, r.y));
        vertices_.push_back(at(r.x + r.w, r.y));
        vertices_.push_back(at(r.x + r.w, r.y + r.h));
        vertices_.push_back(at(r.x, r.y + r.h));
        indices_.insert(indices_.end(), kQuad, kQuad + 6);
        out.push_back(q);
    }
}

void DrawQueue::Occlude(const Options& options) {
    // Back to front: each draw is checked against the opaque rectangles drawn after it.
    occluders_.clear();
    kept_.clear();
    for (size_t i = pieces_.size(); i-- > 0;) {
        const Piece p = pieces_[i];
        if (Empty(p.box)) continue;
        if (options.cullHidden) {
            Subtract(p.box, occluders_, parts_);
            if (parts_.empty()) continue;
            const bool whole = parts_.size() == 1 && Same(parts_[0], p.box);
            if (options.cutHidden && p.rect && !whole && parts_.size() <= kMaxParts)
                Cut(p, parts_, kept_);
            else
                kept_.push_back(p);
        } else {
            kept_.push_back(p);
        }
        if (p.opaque && p.rect) {
            const RectF in = Inner(p.box);
            if (!Empty(in)) occluders_.push_back(in);
        }
    }
    std::reverse(kept_.begin(), kept_.end());
    pieces_.swap(kept_);
}

bool DrawQueue::Nearest(const Piece& p) const {
    // Texel for pixel with texel edges on pixel edges: nearest reads what filtering would.
    if (!p.texture || !p.rect || p.textureSize.x <= 0.f || p.textureSize.y <= 0.f) return false;
    const Vertex& a = vertices_[p.firstVertex];
    const Vertex& b = vertices_[p.firstVertex + 1];
    const Vertex& d = vertices_[p.firstVertex + 3];
    if (a.position.y != b.position.y || a.uv.y != b.uv.y || a.uv.x != d.uv.x) return false;
    const Vec2 size = p.textureSize;
    const float du = (b.uv.x - a.uv.x) * size.x / (b.position.x - a.position.x);
    const float dv = (d.uv.y - a.uv.y) * size.y / (d.position.y - a.position.y);
    if (!Near(std::fabs(du), 1.f, 1e-3f) || !Near(std::fabs(dv), 1.f, 1e-3f)) return false;
    const float offU = a.uv.x * size.x - a.position.x * du;
    const float offV = a.uv.y * size.y - a.position.y * dv;
    return Near(offU, std::round(offU), 1.f / 64.f) && Near(offV, std::round(offV), 1.f / 64.f);
}

void DrawQueue::Emit(Vec2 outputSize, const Options& options, Frame& out) {
    out.vertices.clear();
    out.indices.clear();
    out.batches.clear();
    out.clear.reset();
    if (clear_) {
        bool covered = false;
        if (options.skipCoveredClear) {
            Subtract({0.f, 0.f, outputSize.x, outputSize.y}, occluders_, parts_);
            covered = parts_.empty();
        }
        if (!covered) out.clear = clear_;
    }

    // A texture is sampled one way through the frame: the device sets sampling on the
    // texture, not per call, and a draw read texel for pixel looks the same either way.
    exact_.clear();
    if (options.nearestWhenExact)
        for (const Piece& p : pieces_) {
            if (!p.texture) continue;
            const bool nearest = Nearest(p);
            auto it = std::find_if(exact_.begin(), exact_.end(),
                                   [&](const auto& e) { return e.first == p.texture; });
            if (it == exact_.end())
                exact_.emplace_back(p.texture, nearest);
            else
                it->second = it->second && nearest;
        }
    auto nearestFor = [&](TextureId texture) {
        for (const auto& [t, nearest] : exact_)
            if (t == texture) return nearest;
        return false;
    };

    std::vector<Build>& builds = builds_;
    builds.clear();
    for (int i = 0; i < static_cast<int>(pieces_.size()); ++i) {
        const Piece& p = pieces_[i];
        Batch key;
        key.texture = p.texture;
        key.blend = !(options.unblendOpaque && p.opaque);
        key.nearest = nearestFor(p.texture);
        auto same = [&](const Build& b) {
            return b.clip == p.clip && b.key.texture == key.texture && b.key.blend == key.blend &&
                   b.key.nearest == key.nearest;
        };
        auto overlaps = [&](const Build& b) {
            if (!Overlaps(b.bounds, p.box)) return false;
            for (int k : b.pieces)
                if (Overlaps(pieces_[k].box, p.box)) return true;
            return false;
        };
        Build* into = nullptr;
        const int n = static_cast<int>(builds.size());
        for (int j = n - 1; j >= 0 && j >= n - kMergeWindow; --j) {
            if (same(builds[j])) {
                into = &builds[j];
                break;
            }
            if (!options.merge || overlaps(builds[j])) break;
        }
        if (!into) {
            builds.push_back({key, p.clip, p.box, {}});
            into = &builds.back();
        }
        into->pieces.push_back(i);
        const RectF& u = into->bounds;
        const float x0 = std::min(u.x, p.box.x), y0 = std::min(u.y, p.box.y);
        into->bounds = {x0, y0, std::max(u.x + u.w, p.box.x + p.box.w) - x0,
                        std::max(u.y + u.h, p.box.y + p.box.h) - y0};
    }
    for (const Build& b : builds) {
        Batch batch = b.key;
        batch.clip = clips_[b.clip];
        batch.firstVertex = static_cast<int>(out.vertices.size());
        batch.firstIndex = static_cast<int>(out.indices.size());
        for (int k : b.pieces) {
            const Piece& p = pieces_[k];
            const int base = static_cast<int>(out.vertices.size()) - batch.firstVertex;
            out.vertices.insert(out.vertices.end(), vertices_.begin() + p.firstVertex,
                                vertices_.begin() + p.firstVertex + p.vertexCount);
            for (int i = 0; i < p.indexCount; ++i)
                out.indices.push_back(base + indices_[p.firstIndex + i]);
        }
        batch.vertexCount = static_cast<int>(out.vertices.size()) - batch.firstVertex;
        batch.indexCount = static_cast<int>(out.indices.size()) - batch.firstIndex;
        out.batches.push_back(batch);
    }
}

DrawQueue::Fill DrawQueue::Measure(const Frame& frame, Vec2 outputSize) {
    // Each triangle clipped to the output, side by side (Sutherland-Hodgman).
    Fill fill;
    const float total = outputSize.x * outputSize.y;
    if (total <= 0.f) return fill;
    std::vector<Vec2> poly, next;
    for (const Batch& b : frame.batches) {
        float area = 0.f;
        for (int i = 0; i + 2 < b.indexCount; i += 3) {
            poly.clear();
            for (int k = 0; k < 3; ++k)
                poly.push_back(
                    frame.vertices[b.firstVertex + frame.indices[b.firstIndex + i + k]].position);
            const RectF bounds = b.clip ? Intersect(*b.clip, {0, 0, outputSize.x, outputSize.y})
                                        : RectF{0, 0, outputSize.x, outputSize.y};
            for (int side = 0; side < 4 && !poly.empty(); ++side) {
                auto inside = [&](Vec2 p) {
                    switch (side) {
                        case 0:
                            return p.x >= bounds.x;
                        case 1:
                            return p.x <= bounds.x + bounds.w;
                        case 2:
                            return p.y >= bounds.y;
                        default:
                            return p.y <= bounds.y + bounds.h;
                    }
                };
                auto cross = [&](Vec2 a, Vec2 c) {
                    const float edge = side == 0   ? bounds.x
                                       : side == 1 ? bounds.x + bounds.w
                                       : side == 2 ? bounds.y
                                                   : bounds.y + bounds.h;
                    const float t =
                        side < 2 ? (edge - a.x) / (c.x - a.x) : (edge - a.y) / (c.y - a.y);
                    return a + (c - a) * t;
                };
                next.clear();
                for (size_t k = 0; k < poly.size(); ++k) {
                    const Vec2 a = poly[k], c = poly[(k + 1) % poly.size()];
                    if (inside(a)) next.push_back(a);
                    if (inside(a) != inside(c)) next.push_back(cross(a, c));
                }
                poly.swap(next);
            }
            for (size_t k = 0; k + 2 < poly.size() + 1 && poly.size() >= 3; ++k) {
                if (k + 2 >= poly.size()) break;
                const Vec2 a = poly[0], c = poly[k + 1], d = poly[k + 2];
                area += std::fabs((c.x - a.x) * (d.y - a.y) - (d.x - a.x) * (c.y - a.y)) * 0.5f;
            }
        }
        (b.blend ? fill.blended : fill.opaque) += area / total;
    }
    if (frame.clear) fill.opaque += 1.f;
    return fill;
}

void DrawQueue::Resolve(Vec2 outputSize, const Options& options, Frame& out) {
    Occlude(options);
    Emit(outputSize, options, out);
    clear_.reset();
    pieces_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
}

}  // namespace dw
