#include "platform/render/ShapedDraw.h"

#include <algorithm>

#include "platform/render/PictureShape.h"

namespace dw {
namespace {

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Times(Rgba c, Color tint) {
    return {c.r / 255.f * tint.r, c.g / 255.f * tint.g, c.b / 255.f * tint.b, c.a / 255.f * tint.a};
}

// The drawn quad as a map from the picture's region (texels) to window pixels.
struct QuadMap {
    Vec2 origin, across, down;  // the region's top-left corner, and its top and left sides
    RectF rect;

    Vec2 At(float x, float y) const {
        return origin + across * ((x - rect.x) / rect.w) + down * ((y - rect.y) / rect.h);
    }
    void Corners(float x0, float y0, float x1, float y1, Vec2 (&out)[4]) const {
        out[0] = At(x0, y0);
        out[1] = At(x1, y0);
        out[2] = At(x1, y1);
        out[3] = At(x0, y1);
    }
};

// Colour of a gradient picture at `y` texels from its top, as filtered sampling reads it.
Color GradientAt(const std::vector<PictureShape::Stop>& stops, float y, Color tint) {
    if (y <= stops.front().y) return Times(stops.front().color, tint);
    for (size_t k = 1; k < stops.size(); ++k)
        if (y <= stops[k].y) {
            const float t = (y - stops[k - 1].y) / (stops[k].y - stops[k - 1].y);
            return Lerp(Times(stops[k - 1].color, tint), Times(stops[k].color, tint), t);
        }
    return Times(stops.back().color, tint);
}

// Coloured strips between the stops over the picture rows [y0, y1) and columns [x0, x1),
// sent as one triangle list: rows of one colour each draw the same without reading a
// texture.
void DrawStrips(RenderDevice& device, const QuadMap& map,
                const std::vector<PictureShape::Stop>& stops, RectF rows, Color tint,
                std::vector<Vertex>& vertices, std::vector<int>& indices) {
    std::vector<float> cuts{rows.y};
    for (const PictureShape::Stop& s : stops)
        if (s.y > rows.y && s.y < rows.y + rows.h) cuts.push_back(s.y);
    cuts.push_back(rows.y + rows.h);
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const float y0 = cuts[k], y1 = cuts[k + 1];
        const Color top = GradientAt(stops, y0, tint), bottom = GradientAt(stops, y1, tint);
        Vec2 c[4];
        map.Corners(rows.x, y0, rows.x + rows.w, y1, c);
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({c[0], top, {}});
        vertices.push_back({c[1], top, {}});
        vertices.push_back({c[2], bottom, {}});
        vertices.push_back({c[3], bottom, {}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    device.DrawTriangles({}, vertices, indices);
    vertices.clear();
    indices.clear();
}

void DrawBands(RenderDevice& device, const PictureRegion& region, const QuadMap& map, Color tint,
               std::vector<Vertex>& vertices, std::vector<int>& indices) {
    // Only the parts of the picture that show are drawn; its opaque parts say so, so the
    // device can draw them without blending and skip what they hide.
    const RectF& r = map.rect;
    const bool solid = tint.a >= 1.f;
    for (const PictureShape::Band& b : region.shape->bands) {
        const float x0 = std::max(r.x, float(b.x0)), x1 = std::min(r.x + r.w, float(b.x1));
        if (x1 <= x0) continue;
        auto piece = [&](float y0, float y1, Coverage coverage) {
            y0 = std::max(y0, r.y);
            y1 = std::min(y1, r.y + r.h);
            if (y1 <= y0) return;
            Vec2 c[4];
            map.Corners(x0, y0, x1, y1, c);
            const RectF src{x0 + region.origin.x, y0 + region.origin.y, x1 - x0, y1 - y0};
            device.DrawQuad(region.texture, src, c, tint, coverage);
        };
        // Above the opaque rows, less the empty rows between (say) clouds and hills.
        auto upper = [&](float y1) {
            if (b.gapBottom > b.gapTop && b.gapTop < y1) {
                piece(float(b.top), float(b.gapTop), Coverage::Blended);
                piece(float(b.gapBottom), y1, Coverage::Blended);
            } else {
                piece(float(b.top), y1, Coverage::Blended);
            }
        };
        if (!solid || b.opaqueBottom <= b.opaqueTop) {
            upper(float(b.bottom));
            continue;
        }
        upper(float(b.opaqueTop));
        const float plainTop = b.plain.empty() ? float(b.opaqueBottom) : float(b.plainTop);
        piece(float(b.opaqueTop), plainTop, Coverage::Opaque);
        if (!b.plain.empty()) {
            const float y0 = std::max(plainTop, r.y);
            const float y1 = std::min(float(b.opaqueBottom), r.y + r.h);
            if (y1 > y0)
                DrawStrips(device, map, b.plain, {x0, y0, x1 - x0, y1 - y0}, tint, vertices,
                           indices);
        }
        piece(float(b.opaqueBottom), float(b.bottom), Coverage::Blended);
    }
}

void DrawGradient(RenderDevice& device, const PictureRegion& region, const QuadMap& map, Color tint,
                  std::vector<Vertex>& vertices, std::vector<int>& indices) {
    DrawStrips(device, map, region.shape->gradient, map.rect, tint, vertices, indices);
}

}  // namespace

void DrawShaped(RenderDevice& device, const PictureRegion& region, RectF src,
                const Vec2 (&corners)[4], Color tint, std::vector<Vertex>& vertices,
                std::vector<int>& indices) {
    if (!region || region.shape->bands.empty() || src.w <= 0.f || src.h <= 0.f) return;
    const QuadMap map{corners[0], corners[1] - corners[0], corners[3] - corners[0], src};
    vertices.clear();
    indices.clear();
    if (!region.shape->gradient.empty())
        DrawGradient(device, region, map, tint, vertices, indices);
    else
        DrawBands(device, region, map, tint, vertices, indices);
}

}  // namespace dw
