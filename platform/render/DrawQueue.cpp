#include "platform/render/DrawQueue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace dw {
namespace {

// A colour channel the device stores as 255.
constexpr float kSolid = 254.5f / 255.f;
// How far back a draw may move to join a batch of its kind.
constexpr int kMergeWindow = 64;
// A rectangle cut into more parts than this is drawn whole.
constexpr size_t kMaxParts = 512;
// Pieces of one picture side by side draw as the rectangle around them when it adds no more
// than rounding does: one piece fills faster than several with edges across the same
// pixels, while filling more pixels, or blending opaque ones, costs more than it saves.
constexpr float kJoinSlack = 1.f;
// Blending a pixel costs about this share of sampling it.
constexpr float kBlendShare = 0.3f;
// A flat colour costs a software renderer little per pixel and much per edge: one cut into
// more parts than this is drawn instead as slabs this wide, each down to the lowest part
// that shows in it; what the slabs overdraw is hidden later anyway. With the sky hidden
// down to the ground's surface, a fifth of a 1280-pixel window's width fills faster than
// slabs half as wide that follow the surface closer.
constexpr size_t kFlatParts = 8;
constexpr float kSlab = 256.f;
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
// Occluders looked at for a neighbour when one is added.
constexpr size_t kNeighbours = 24;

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

// The whole pixels inside `r`: a draw covering `r` sets every one of them, even moved by
// up to half a pixel.
RectF Inner(const RectF& r) {
    const float x0 = std::ceil(r.x), y0 = std::ceil(r.y);
    const float x1 = std::floor(r.x + r.w), y1 = std::floor(r.y + r.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The pixels whose centres lie inside `r` (by more than the rasteriser's rounding of
// positions): a pixel is set when its centre falls inside a triangle, so a draw covering
// `r` sets every one of them. Two draws meeting between pixel edges together set the
// pixels along their seam, which Inner leaves to neither.
RectF Centres(const RectF& r) {
    constexpr float kMargin = 1.f / 64.f;
    const float x0 = std::floor(r.x - 0.5f + kMargin) + 1.f;
    const float y0 = std::floor(r.y - 0.5f + kMargin) + 1.f;
    const float x1 = std::ceil(r.x + r.w - 0.5f - kMargin);
    const float y1 = std::ceil(r.y + r.h - 0.5f - kMargin);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Two rectangles side by side (or one on the other) along one whole edge.
bool Abut(const RectF& a, const RectF& b) {
    constexpr float kTouch = 1e-4f;
    auto near = [](float x, float y) { return std::fabs(x - y) <= kTouch; };
    const bool rows = near(a.y, b.y) && near(a.y + a.h, b.y + b.h) &&
                      (near(a.x + a.w, b.x) || near(b.x + b.w, a.x));
    const bool columns = near(a.x, b.x) && near(a.x + a.w, b.x + b.w) &&
                         (near(a.y + a.h, b.y) || near(b.y + b.h, a.y));
    return rows || columns;
}

// Where two rectangles side by side with different heights meet: a column two pixels wide
// about their shared edge, as high as both reach; empty when they do not meet so.
RectF Seam(const RectF& a, const RectF& b) {
    constexpr float kTouch = 1e-4f;
    const RectF& left = a.x < b.x ? a : b;
    const RectF& right = a.x < b.x ? b : a;
    const float edge = right.x;
    if (std::fabs(left.x + left.w - edge) > kTouch) return {};
    const float y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.h, b.y + b.h);
    if (y1 <= y0) return {};
    return {edge - 1.f, y0, 2.f, y1 - y0};
}

RectF Around(const RectF& a, const RectF& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// For a quad with two upright sides (a strip of ground under a sloping surface), the
// rectangle between those sides that it covers from the lower of its top corners to the
// higher of its bottom ones; empty for any other shape.
RectF UprightSpan(const Vertex* v) {
    // Corners 0-3 and 1-2 share an x, or 0-1 and 2-3 do.
    int a0 = 0, a1 = 3, b0 = 1, b1 = 2;
    if (v[0].position.x != v[3].position.x) {
        a1 = 1;
        b0 = 3;
    }
    const Vec2 pa = v[a0].position, qa = v[a1].position, pb = v[b0].position, qb = v[b1].position;
    if (pa.x != qa.x || pb.x != qb.x || pa.x == pb.x) return {};
    // Going round, the sides run the same way (the quad does not cross itself).
    if ((pa.y < qa.y) == (qb.y < pb.y)) return {};
    const float top = std::max(std::min(pa.y, qa.y), std::min(pb.y, qb.y));
    const float bottom = std::min(std::max(pa.y, qa.y), std::max(pb.y, qb.y));
    const float x0 = std::min(pa.x, pb.x), x1 = std::max(pa.x, pb.x);
    return {x0, top, x1 - x0, std::max(0.f, bottom - top)};
}

}  // namespace

void DrawQueue::AddOccluder(const RectF& r) {
    occluders_.push_back(r);
    edges_[0].push_back(r.x);
    edges_[1].push_back(r.x + r.w);
    edges_[2].push_back(r.y);
    edges_[3].push_back(r.y + r.h);
}

void DrawQueue::EraseOccluder(size_t k) {
    occluders_.erase(occluders_.begin() + k);
    for (std::vector<float>& e : edges_) e.erase(e.begin() + k);
}

void DrawQueue::Subtract(const RectF& r, std::vector<RectF>& out) {
    out.clear();
    auto& [near, xs, spans, gaps, previous, covering, starts, fill] = scratch_;
    // Every piece of the frame is tested against every hole so far: the tests run over the
    // holes' sides laid out side by side, several at a time, without a branch each.
    const float rx1 = r.x + r.w, ry1 = r.y + r.h;
    const size_t count = occluders_.size();
    const float* x0 = edges_[0].data();
    const float* x1 = edges_[1].data();
    const float* y0 = edges_[2].data();
    const float* y1 = edges_[3].data();
    near.clear();
    size_t i = 0;
    using Floats = float __attribute__((vector_size(16)));
    using Ints = int __attribute__((vector_size(16)));
    const Floats left = {r.x, r.x, r.x, r.x}, right = {rx1, rx1, rx1, rx1};
    const Floats bottom = {r.y, r.y, r.y, r.y}, top = {ry1, ry1, ry1, ry1};
    for (; i + 4 <= count; i += 4) {
        Floats a, b, c, d;
        std::memcpy(&a, x0 + i, sizeof a);
        std::memcpy(&b, x1 + i, sizeof b);
        std::memcpy(&c, y0 + i, sizeof c);
        std::memcpy(&d, y1 + i, sizeof d);
        const Ints hit = (a < right) & (left < b) & (c < top) & (bottom < d);
        if (!(hit[0] | hit[1] | hit[2] | hit[3])) continue;  // most often
        for (int lane = 0; lane < 4; ++lane)
            if (hit[lane]) near.push_back(&occluders_[i + lane]);
    }
    for (; i < count; ++i)
        if ((x0[i] < rx1) & (r.x < x1[i]) & (y0[i] < ry1) & (r.y < y1[i]))
            near.push_back(&occluders_[i]);
    if (near.empty()) {
        out.push_back(r);
        return;
    }
    xs.assign({r.x, rx1});
    for (const RectF* h : near)
        for (float x : {h->x, h->x + h->w})
            if (x > r.x && x < rx1) xs.push_back(x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    // A hole covers the columns from the one its left side starts to the one its right
    // side ends: each hole's span goes straight to those columns, instead of every hole
    // being asked about every column.
    const size_t columns = xs.size() - 1;
    starts.assign(columns + 1, 0);
    covering.clear();
    for (const RectF* h : near) {
        const auto ka = std::lower_bound(xs.begin(), xs.end(), h->x) - xs.begin();
        const auto kb = std::upper_bound(xs.begin(), xs.end(), h->x + h->w) - xs.begin() - 1;
        if (ka >= kb) continue;
        covering.push_back({int(ka), int(kb), {std::max(h->y, r.y), std::min(h->y + h->h, ry1)}});
        for (auto k = ka; k < kb; ++k) ++starts[k + 1];
    }
    for (size_t k = 0; k < columns; ++k) starts[k + 1] += starts[k];
    spans.resize(starts[columns]);
    fill.assign(starts.begin(), starts.end() - 1);
    for (const Covering& c : covering)
        for (int k = c.first; k < c.last; ++k) spans[fill[k]++] = c.span;
    previous.clear();
    size_t previousFirst = 0;
    for (size_t k = 0; k < columns; ++k) {
        const float xa = xs[k], xb = xs[k + 1];
        const auto first = spans.begin() + starts[k], last = spans.begin() + starts[k + 1];
        std::sort(first, last);
        gaps.clear();
        float y = r.y;
        for (auto it = first; it != last; ++it) {
            const auto [a, b] = *it;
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

void DrawQueue::Slabs(const RectF& box, std::vector<RectF>& parts) {
    slabs_.clear();
    const float x1 = box.x + box.w;
    for (float s0 = box.x; s0 < x1;) {
        const float s1 = std::min(x1, (std::floor(s0 / kSlab) + 1.f) * kSlab);
        float top = 1e30f, bottom = -1e30f, left = s1, right = s0;
        for (const RectF& r : parts)
            if (r.x < s1 && r.x + r.w > s0) {
                top = std::min(top, r.y);
                bottom = std::max(bottom, r.y + r.h);
                left = std::min(left, std::max(s0, r.x));
                right = std::max(right, std::min(s1, r.x + r.w));
            }
        if (bottom > top) {
            RectF& last = slabs_.emplace_back(RectF{left, top, right - left, bottom - top});
            // Neighbours reaching as far join into one.
            if (slabs_.size() > 1) {
                RectF& prev = slabs_[slabs_.size() - 2];
                if (prev.y == last.y && prev.h == last.h && prev.x + prev.w == last.x) {
                    prev.w += last.w;
                    slabs_.pop_back();
                }
            }
        }
        s0 = s1;
    }
    parts.swap(slabs_);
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

void DrawQueue::Occlude(Vec2 outputSize, const Options& options) {
    // Back to front: each draw is checked against the opaque rectangles drawn after it,
    // and what lies outside the output counts as hidden.
    occluders_.clear();
    for (std::vector<float>& e : edges_) e.clear();
    constexpr float kFar = 1e7f;
    AddOccluder({-kFar, -kFar, 2.f * kFar, kFar});
    AddOccluder({-kFar, outputSize.y, 2.f * kFar, kFar});
    AddOccluder({-kFar, 0.f, kFar, outputSize.y});
    AddOccluder({outputSize.x, 0.f, kFar, outputSize.y});
    spans_.assign(occluders_.size(), RectF{});
    kept_.clear();
    for (size_t i = pieces_.size(); i-- > 0;) {
        const Piece p = pieces_[i];
        if (Empty(p.box)) continue;
        if (options.cullHidden) {
            Subtract(p.box, parts_);
            if (parts_.empty()) continue;
            if (!p.texture && p.rect && parts_.size() > kFlatParts) Slabs(p.box, parts_);
            const bool whole = parts_.size() == 1 && Same(parts_[0], p.box);
            if (options.cutHidden && p.rect && !whole && parts_.size() <= kMaxParts)
                Cut(p, parts_, kept_);
            else
                kept_.push_back(p);
        } else {
            kept_.push_back(p);
        }
        if (p.opaque) {
            // A rectangle drawn texel for pixel may yet move by up to half a pixel.
            RectF in, span;
            if (p.rect && TexelShift(p))
                in = Inner(p.box);
            else if (p.rect)
                span = p.box;
            else if (p.vertexCount == 4 && std::equal(indices_.begin() + p.firstIndex,
                                                      indices_.begin() + p.firstIndex + 6, kQuad))
                span = Intersect(UprightSpan(&vertices_[p.firstVertex]), p.box);
            if (!Empty(span)) {
                // Pieces meeting along an edge between pixel centres set the pixels along
                // it between them: what they cover together counts. Neighbours are drawn
                // close together, so only the last few are looked at.
                for (size_t k = spans_.size(); k-- > 0 && k + kNeighbours >= spans_.size();) {
                    if (Empty(spans_[k])) continue;
                    if (Abut(spans_[k], span)) {
                        span = Around(spans_[k], span);
                        spans_.erase(spans_.begin() + k);
                        EraseOccluder(k);
                        k = spans_.size();
                    } else if (const RectF seam = Seam(spans_[k], span); !Empty(seam)) {
                        const RectF joint = Centres(seam);
                        if (!Empty(joint)) {
                            AddOccluder(joint);
                            spans_.push_back({});
                        }
                    }
                }
                in = Centres(span);
            }
            if (!Empty(in)) {
                AddOccluder(in);
                spans_.push_back(span);
            }
        }
    }
    std::reverse(kept_.begin(), kept_.end());
    pieces_.swap(kept_);
}

bool DrawQueue::AboutTexelForPixel(const Piece& p) const {
    if (!p.texture || p.vertexCount != 4 || p.indexCount != 6 || p.textureSize.x <= 0.f ||
        p.textureSize.y <= 0.f)
        return false;
    // The texel position across the quad as an affine map of the pixel position, from the
    // three corners spanning the most (a strip under the surface may fold to a triangle);
    // every corner must agree.
    const Vertex* v = &vertices_[p.firstVertex];
    const Vec2 size = p.textureSize;
    auto texel = [&](int i) { return Vec2{v[i].uv.x * size.x, v[i].uv.y * size.y}; };
    int o = 0, a = 1, b = 2;
    float det = 0.f;
    for (const auto& [i, j, k] : {std::array{0, 1, 3}, std::array{0, 1, 2}, std::array{0, 2, 3},
                                  std::array{1, 2, 3}}) {
        const Vec2 e1 = v[j].position - v[i].position, e2 = v[k].position - v[i].position;
        const float d = e1.x * e2.y - e1.y * e2.x;
        if (std::fabs(d) > std::fabs(det)) {
            det = d;
            o = i;
            a = j;
            b = k;
        }
    }
    if (std::fabs(det) < 1e-3f) return false;
    const Vec2 e1 = v[a].position - v[o].position, e2 = v[b].position - v[o].position;
    const Vec2 t0 = texel(o), t1 = texel(a) - t0, t2 = texel(b) - t0;
    // d(texel)/dx and d(texel)/dy.
    const Vec2 dx{(t1.x * e2.y - t2.x * e1.y) / det, (t1.y * e2.y - t2.y * e1.y) / det};
    const Vec2 dy{(t2.x * e1.x - t1.x * e2.x) / det, (t2.y * e1.x - t1.y * e2.x) / det};
    for (int i = 0; i < 4; ++i) {
        const Vec2 d = v[i].position - v[o].position;
        const Vec2 at{t0.x + dx.x * d.x + dy.x * d.y, t0.y + dx.y * d.x + dy.y * d.y};
        if (!Near(at.x, texel(i).x, 0.05f) || !Near(at.y, texel(i).y, 0.05f)) return false;
    }
    // Upright, one texel a pixel to within half a texel over the piece.
    const float w = p.box.w, h = p.box.h;
    return std::fabs(dy.x) * h <= 0.05f && std::fabs(dx.y) * w <= 0.05f &&
           std::fabs(std::fabs(dx.x) - 1.f) * w <= 0.5f &&
           std::fabs(std::fabs(dy.y) - 1.f) * h <= 0.5f;
}

std::optional<Vec2> DrawQueue::TexelShift(const Piece& p) const {
    if (!p.texture || !p.rect || p.textureSize.x <= 0.f || p.textureSize.y <= 0.f)
        return std::nullopt;
    const Vertex& a = vertices_[p.firstVertex];
    const Vertex& b = vertices_[p.firstVertex + 1];
    const Vertex& d = vertices_[p.firstVertex + 3];
    if (a.position.y != b.position.y || a.uv.y != b.uv.y || a.uv.x != d.uv.x) return std::nullopt;
    const Vec2 size = p.textureSize;
    const float du = (b.uv.x - a.uv.x) * size.x / (b.position.x - a.position.x);
    const float dv = (d.uv.y - a.uv.y) * size.y / (d.position.y - a.position.y);
    if (!Near(std::fabs(du), 1.f, 1e-3f) || !Near(std::fabs(dv), 1.f, 1e-3f)) return std::nullopt;
    // The texel under pixel x is x * du + off: a whole `off` puts texel edges on pixel edges.
    // The shift stays above minus half a pixel and at most half a pixel, so the draw still
    // covers every whole pixel it covered (what it hides stays hidden).
    auto shift = [](float off, float step) {
        const float frac = step > 0.f ? off - std::ceil(off - 0.5f) : off - std::floor(off + 0.5f);
        return std::fabs(frac) < 1.f / 64.f ? 0.f : frac / (step > 0.f ? 1.f : -1.f);
    };
    return Vec2{shift(a.uv.x * size.x - a.position.x * du, du),
                shift(a.uv.y * size.y - a.position.y * dv, dv)};
}

namespace {

// The texture coordinates across a rectangle as u = a + b x + c y, v = d + e x + f y.
struct Mapping {
    float k[6];
};

Mapping MappingOf(const Vertex* v) {
    const Vertex &c0 = v[0], &c1 = v[1], &c3 = v[3];
    const bool across = c0.position.y == c1.position.y;
    const Vec2 dx = across ? (c1.uv - c0.uv) * (1.f / (c1.position.x - c0.position.x))
                           : (c3.uv - c0.uv) * (1.f / (c3.position.x - c0.position.x));
    const Vec2 dy = across ? (c3.uv - c0.uv) * (1.f / (c3.position.y - c0.position.y))
                           : (c1.uv - c0.uv) * (1.f / (c1.position.y - c0.position.y));
    return {{c0.uv.x - dx.x * c0.position.x - dy.x * c0.position.y, dx.x, dy.x,
             c0.uv.y - dx.y * c0.position.x - dy.y * c0.position.y, dx.y, dy.y}};
}

bool SameColour(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

void DrawQueue::Join() {
    // A draw's pieces (the bands of a picture, the parts left of a hidden one) follow each
    // other in the frame, of one texture read the same way. Neighbouring ones become the
    // rectangle around them when that fills faster: what it adds was trimmed as transparent
    // or is hidden by later draws, and it covers no other piece of the draw, so every pixel
    // still shows what it did.
    auto colourOf = [&](const Piece& p) -> std::optional<Color> {
        const Vertex* v = &vertices_[p.firstVertex];
        for (int k = 1; k < 4; ++k)
            if (!SameColour(v[0].color, v[k].color)) return std::nullopt;
        return v[0].color;
    };
    auto sameDraw = [&](const Piece& q, const Piece& p) {
        if (!p.texture || p.texture != q.texture || !p.rect || !q.rect || p.clip != q.clip)
            return false;
        const auto a = colourOf(q), b = colourOf(p);
        if (!a || !b || !SameColour(*a, *b)) return false;
        // Read the same way: q's mapping gives p's corners their texels.
        const Mapping m = MappingOf(&vertices_[q.firstVertex]);
        const Vertex* pv = &vertices_[p.firstVertex];
        for (int k = 0; k < 4; ++k) {
            const Vec2 at = pv[k].position;
            if (!Near((m.k[0] + m.k[1] * at.x + m.k[2] * at.y) * p.textureSize.x,
                      pv[k].uv.x * p.textureSize.x, 0.02f) ||
                !Near((m.k[3] + m.k[4] * at.x + m.k[5] * at.y) * p.textureSize.y,
                      pv[k].uv.y * p.textureSize.y, 0.02f))
                return false;
        }
        return true;
    };
    auto area = [](const RectF& r) { return r.w * r.h; };
    auto around = [](const RectF& a, const RectF& b) {
        const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return RectF{x0, y0, std::max(a.x + a.w, b.x + b.w) - x0,
                     std::max(a.y + a.h, b.y + b.h) - y0};
    };

    joined_.clear();
    for (size_t s = 0; s < pieces_.size();) {
        // The run of one draw's pieces: one texture read one way, none overlapping another.
        size_t e = s + 1;
        while (e < pieces_.size() && sameDraw(pieces_[s], pieces_[e])) {
            bool apart = true;
            for (size_t k = s; k < e && apart; ++k) apart = !Overlaps(pieces_[k].box, pieces_[e].box);
            if (!apart) break;
            ++e;
        }
        const size_t groupsBefore = joined_.size();
        for (size_t k = s; k < e; ++k) {
            const Piece& p = pieces_[k];
            if (joined_.size() > groupsBefore) {
                Piece& g = joined_.back();
                const RectF u = around(g.box, p.box);
                bool clear = true;
                for (size_t j = k + 1; j < e && clear; ++j) clear = !Overlaps(u, pieces_[j].box);
                for (size_t j = groupsBefore; j + 1 < joined_.size() && clear; ++j)
                    clear = !Overlaps(u, joined_[j].box);
                const float sum = area(g.box) + area(p.box);
                const float unblended = (g.opaque ? area(g.box) : 0.f) + (p.opaque ? area(p.box) : 0.f);
                const bool opaque = g.opaque && p.opaque && Near(area(u), sum, 0.5f);
                const float added = area(u) - sum + (opaque ? 0.f : unblended * kBlendShare);
                if (clear && added <= kJoinSlack) {
                    const Mapping m = MappingOf(&vertices_[g.firstVertex]);
                    const Color colour = vertices_[g.firstVertex].color;
                    g.box = u;
                    g.opaque = opaque;
                    g.firstVertex = static_cast<int>(vertices_.size());
                    for (Vec2 at : {Vec2{u.x, u.y}, Vec2{u.x + u.w, u.y},
                                    Vec2{u.x + u.w, u.y + u.h}, Vec2{u.x, u.y + u.h}})
                        vertices_.push_back({at, colour,
                                             {m.k[0] + m.k[1] * at.x + m.k[2] * at.y,
                                              m.k[3] + m.k[4] * at.x + m.k[5] * at.y}});
                    continue;
                }
            }
            joined_.push_back(p);
        }
        s = e;
    }
    pieces_.swap(joined_);
}

void DrawQueue::DropInvisible(Vec2 outputSize) {
    // A pixel is set when its centre falls inside a triangle: a piece whose bounds hold no
    // centre inside the output sets none (the slivers cutting leaves beside hidden parts).
    const RectF output{0.f, 0.f, outputSize.x, outputSize.y};
    auto holdsCentre = [](float from, float to) {
        return std::floor(to - 0.5f) >= std::ceil(from - 0.5f);
    };
    auto kept = std::remove_if(pieces_.begin(), pieces_.end(), [&](const Piece& p) {
        const RectF in = Intersect(p.box, output);
        return Empty(in) || !holdsCentre(in.x, in.x + in.w) || !holdsCentre(in.y, in.y + in.h);
    });
    pieces_.erase(kept, pieces_.end());
}

void DrawQueue::Emit(Vec2 outputSize, const Options& options, Frame& out) {
    out.vertices.clear();
    out.indices.clear();
    out.batches.clear();
    out.clear.reset();
    if (clear_) {
        bool covered = false;
        if (options.skipCoveredClear) {
            Subtract({0.f, 0.f, outputSize.x, outputSize.y}, parts_);
            covered = parts_.empty();
        }
        if (!covered) out.clear = clear_;
    }

    // A texture is sampled one way through the frame: the device sets sampling on the
    // texture, not per call. Drawn texel for pixel throughout, it is sampled nearest, each
    // rectangle drawn exactly so moved (under half a pixel) so its texels sit on whole
    // pixels: the picture shows crisp, as it was made, and a software renderer reads one
    // texel a pixel instead of four. Pieces off by less than half a texel from one end to
    // the other (a repeat of ground a fraction of a pixel wider than its picture, the strips
    // under its surface) read the same texels either way and are left where they are.
    exact_.clear();
    if (options.nearestWhenExact)
        for (const Piece& p : pieces_) {
            if (!p.texture) continue;
            const bool nearest = TexelShift(p).has_value() || AboutTexelForPixel(p);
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
    for (Piece& p : pieces_) {
        if (!p.texture || !nearestFor(p.texture)) continue;
        const std::optional<Vec2> shift = TexelShift(p);
        if (!shift) continue;
        const Vec2 s = *shift;
        if (s.x == 0.f && s.y == 0.f) continue;
        for (int i = 0; i < p.vertexCount; ++i) vertices_[p.firstVertex + i].position += s;
        p.box.x += s.x;
        p.box.y += s.y;
    }
    DropInvisible(outputSize);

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
    Occlude(outputSize, options);
    if (options.join) Join();
    Emit(outputSize, options, out);
    clear_.reset();
    pieces_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
}

}  // namespace dw
