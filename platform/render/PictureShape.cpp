#include "platform/render/PictureShape.h"

#include <algorithm>
#include <cmath>

namespace dw {
namespace {

uint8_t Alpha(const Image& image, int x, int y) {
    return image.Row(y)[x * 4 + 3];
}

// Rows of one band: the first and last rows with a visible texel, and the longest run of
// rows whose filtered samples read only opaque texels, over the columns [c0, c1).
void ShapeRows(const Image& image, int c0, int c1, PictureShape::Band& band) {
    const int h = image.height;
    std::vector<bool> full(h);
    int first = -1, last = -1;
    for (int y = 0; y < h; ++y) {
        bool any = false, all = true;
        for (int x = c0; x < c1; ++x) {
            const uint8_t a = Alpha(image, x, y);
            any = any || a > 0;
            all = all && a == 255;
        }
        full[y] = all;
        if (any) {
            if (first < 0) first = y;
            last = y;
        }
    }
    if (first < 0) {
        band.top = band.bottom = 0;
        return;
    }
    // A sample half a texel from a drawn row's edge reads the neighbouring row.
    band.top = std::max(0, first - 1);
    band.bottom = std::min(h, last + 2);
    auto fullAt = [&](int y) { return full[std::clamp(y, 0, h - 1)]; };
    int runStart = 0, bestStart = 0, bestEnd = 0;
    for (int y = 0; y <= h; ++y) {
        const bool safe = y < h && fullAt(y - 1) && fullAt(y) && fullAt(y + 1);
        if (safe) continue;
        if (y - runStart > bestEnd - bestStart) {
            bestStart = runStart;
            bestEnd = y;
        }
        runStart = y + 1;
    }
    band.opaqueTop = std::max(bestStart, band.top);
    band.opaqueBottom = std::max(band.opaqueTop, std::min(bestEnd, band.bottom));
}

// Rows of one colour each, as few stops as keep every row within a level of the line.
std::vector<PictureShape::Stop> Gradient(const Image& image) {
    const int w = image.width, h = image.height;
    std::vector<Rgba> rows(h);
    for (int y = 0; y < h; ++y) {
        const Rgba c = image.At(0, y);
        for (int x = 1; x < w; ++x)
            if (!(image.At(x, y) == c)) return {};
        rows[y] = c;
    }
    auto near = [](Rgba a, Rgba b, float t, Rgba c) {
        auto ch = [t](uint8_t x, uint8_t y, uint8_t v) {
            return std::fabs(x + (float(y) - float(x)) * t - float(v)) <= 1.f;
        };
        return ch(a.r, b.r, c.r) && ch(a.g, b.g, c.g) && ch(a.b, b.b, c.b) && ch(a.a, b.a, c.a);
    };
    std::vector<PictureShape::Stop> stops{{0.5f, rows[0]}};
    int from = 0;
    while (from < h - 1) {
        int to = from + 1;
        for (int next = to + 1; next < h; ++next) {
            bool straight = true;
            for (int k = from + 1; k < next && straight; ++k)
                straight =
                    near(rows[from], rows[next], float(k - from) / float(next - from), rows[k]);
            if (!straight) break;
            to = next;
        }
        stops.push_back({float(to) + 0.5f, rows[to]});
        from = to;
    }
    return stops;
}

}  // namespace

PictureShape PictureShape::Whole(int width, int height) {
    PictureShape s;
    s.width = width;
    s.height = height;
    if (width > 0 && height > 0) s.bands.push_back({0, width, 0, height, 0, 0});
    return s;
}

PictureShape PictureShape::Of(const Image& image, int bandWidth) {
    PictureShape s;
    s.width = image.width;
    s.height = image.height;
    if (image.Empty()) return s;
    const int w = image.width, h = image.height;
    s.opaque = true;
    std::vector<bool> columnShows(w, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t a = Alpha(image, x, y);
            if (a > 0) columnShows[x] = true;
            if (a < 255) s.opaque = false;
        }

    const int count = std::max(1, (w + std::max(1, bandWidth) / 2) / std::max(1, bandWidth));
    for (int i = 0; i < count; ++i) {
        const int p0 = w * i / count, p1 = w * (i + 1) / count;
        int first = -1, last = -1;
        for (int x = std::max(0, p0 - 1); x < std::min(w, p1 + 1); ++x)
            if (columnShows[x]) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        Band band;
        band.x0 = std::max(p0, first - 1);
        band.x1 = std::min(p1, last + 2);
        if (band.x1 <= band.x0) continue;
        ShapeRows(image, std::max(0, band.x0 - 1), std::min(w, band.x1 + 1), band);
        if (band.bottom <= band.top) continue;
        Band* prev = s.bands.empty() ? nullptr : &s.bands.back();
        if (prev && prev->x1 == band.x0 && prev->top == band.top && prev->bottom == band.bottom &&
            prev->opaqueTop == band.opaqueTop && prev->opaqueBottom == band.opaqueBottom)
            prev->x1 = band.x1;
        else
            s.bands.push_back(band);
    }
    s.gradient = Gradient(image);
    return s;
}

}  // namespace dw
