/*
 * Builds the vertices and indices for sliced and part-filled images, in the rect's frame with y
 * down. Sliced and straight fills are made of quads through AddQuad, while a radial fill is a
 * triangle fan whose rim points come from Edge and whose uvs come from At. The functions keep no
 * state, and an amount of zero or less gives an empty mesh.
 */
#include "platform/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Vec.h"
#include "platform/ui/Image.h"

namespace dw::ui {

void Mesh::AddQuad(RectF p, RectF uv, Color c) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({{p.x, p.y}, c, {uv.x, uv.y}});
    vertices.push_back({{p.x + p.w, p.y}, c, {uv.x + uv.w, uv.y}});
    vertices.push_back({{p.x + p.w, p.y + p.h}, c, {uv.x + uv.w, uv.y + uv.h}});
    vertices.push_back({{p.x, p.y + p.h}, c, {uv.x, uv.y + uv.h}});
    // Offset by the vertices already there, so quads can be appended to one mesh.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

Mesh SlicedMesh(RectF r, Vec2 size, UiInsets b, float scale, Color c) {
    Mesh m;
    float l = b.left * scale, t = b.top * scale, rr = b.right * scale, bb = b.bottom * scale;
    // Too small for its borders: shrink them in proportion so the corners meet.
    const float fx = (l + rr) > r.w && (l + rr) > 0 ? r.w / (l + rr) : 1.f;
    // Each axis shrinks on its own: borders of 20 and 20 in a width of 30 get a factor of 0.75,
    // become 15 and 15, and leave no middle column.
    const float fy = (t + bb) > r.h && (t + bb) > 0 ? r.h / (t + bb) : 1.f;
    l *= fx, rr *= fx, t *= fy, bb *= fy;
    const float xs[4] = {r.x, r.x + l, r.x + r.w - rr, r.x + r.w};
    const float ys[4] = {r.y, r.y + t, r.y + r.h - bb, r.y + r.h};
    // The uvs use the unscaled borders, so a shrunken corner still shows its whole part of the
    // picture, squeezed rather than cropped.
    const float us[4] = {0.f, b.left / size.x, 1.f - b.right / size.x, 1.f};
    const float vs[4] = {0.f, b.top / size.y, 1.f - b.bottom / size.y, 1.f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const RectF p{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (p.w <= 0.f || p.h <= 0.f) continue;
            m.AddQuad(p, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c);
        }
    return m;
}

namespace {

// Point where a ray from the centre at `deg` (clockwise from up) leaves the rect.
Vec2 Edge(RectF r, float deg) {
    const float a = deg * kDegToRad;
    const Vec2 d{std::sin(a), -std::cos(a)};
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
    const float t = std::min(tx, ty);
    return {r.x + hw + d.x * t, r.y + hh + d.y * t};
}

Vertex At(RectF r, Vec2 p, Color c) {
    return {p, c, {r.w > 0 ? (p.x - r.x) / r.w : 0.f, r.h > 0 ? (p.y - r.y) / r.h : 0.f}};
}

}  // namespace

Mesh FilledMesh(RectF r, FillMethod method, int origin, float amount, bool clockwise, Color c) {
    Mesh m;
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0.f) return m;
    if (method == FillMethod::Horizontal) {
        const float w = r.w * amount;
        // From the right, an amount of 0.25 in a width of 200 starts at 150 and samples u from
        // 0.75 to 1, so the picture is uncovered, not squeezed.
        const float x = origin == 1 ? r.x + r.w - w : r.x;
        m.AddQuad({x, r.y, w, r.h}, {(x - r.x) / r.w, 0.f, amount, 1.f}, c);
        return m;
    }
    if (method == FillMethod::Vertical) {
        const float h = r.h * amount;
        const float y = origin == 1 ? r.y : r.y + r.h - h;  // y points down: bottom is r.y + r.h
        m.AddQuad({r.x, y, r.w, h}, {0.f, (y - r.y) / r.h, 1.f, amount}, c);
        return m;
    }
    static constexpr float kStart[4] = {180.f, 90.f, 0.f, 270.f};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = 360.f * amount * (clockwise ? 1.f : -1.f);
    const float end = start + sweep;
    // Corners as angles, so the fan follows the rect's outline exactly.
    const float corner = std::atan2(r.w, r.h) * kRadToDeg;
    std::vector<float> angles = {start};
    const float lo = std::min(start, end), hi = std::max(start, end);
    // Start plus sweep stays within −360 to 630, so the corner angles are repeated over whole
    // turns to find those between. The strict comparison below keeps a corner that equals an end
    // from being added twice.
    for (int turn = -1; turn <= 2; ++turn)
        for (float k : {corner, 180.f - corner, 180.f + corner, 360.f - corner}) {
            const float a = k + 360.f * float(turn);
            if (a > lo && a < hi) angles.push_back(a);
        }
    angles.push_back(end);
    std::sort(angles.begin(), angles.end());
    // The fan joins neighbouring points, so the order must run from start to end.
    if (!clockwise) std::reverse(angles.begin(), angles.end());
    const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    m.vertices.push_back(At(r, centre, c));
    for (float a : angles) m.vertices.push_back(At(r, Edge(r, a), c));
    for (int i = 1; i + 1 < static_cast<int>(m.vertices.size()); ++i)
        for (int k : {0, i, i + 1}) m.indices.push_back(k);
    return m;
}

}  // namespace dw::ui
