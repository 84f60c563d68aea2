#include "platform/render/PictureShape.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace dw {
namespace {

uint8_t Alpha(const Image& image, int x, int y) {
    return image.Row(y)[x * 4 + 3];
}

// Fewer rows than this are not worth a piece of their own.
constexpr int kMinRun = 4;

// The longest run of rows in [from, to) with nothing visible over the columns [c0, c1),
// less a row at each end that filtered sampling still reads: the rows a band can skip.
void ShapeGap(const Image& image, int c0, int c1, int from, int to, PictureShape::Band& band) {
    int runStart = from, bestStart = 0, bestEnd = 0;
    for (int y = from; y <= to; ++y) {
        bool empty = y < to;
        for (int x = c0; x < c1 && empty; ++x) empty = Alpha(image, x, y) == 0;
        if (empty) continue;
        if (y - runStart > bestEnd - bestStart) {
            bestStart = runStart;
            bestEnd = y;
        }
        runStart = y + 1;
    }
    if (bestEnd - bestStart - 2 < kMinRun) return;
    band.gapTop = bestStart + 1;
    band.gapBottom = bestEnd - 1;
}

// Rows of one colour each, as few stops as keep every row within a level of the line.
std::vector<PictureShape::Stop> Stops(const std::vector<Rgba>& rows, int firstRow) {
    const int h = static_cast<int>(rows.size());
    auto near = [](Rgba a, Rgba b, float t, Rgba c) {
        auto ch = [t](uint8_t x, uint8_t y, uint8_t v) {
            return std::fabs(x + (float(y) - float(x)) * t - float(v)) <= 1.f;
        };
        return ch(a.r, b.r, c.r) && ch(a.g, b.g, c.g) && ch(a.b, b.b, c.b) && ch(a.a, b.a, c.a);
    };
    std::vector<PictureShape::Stop> stops{{firstRow + 0.5f, rows[0]}};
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
        stops.push_back({float(firstRow + to) + 0.5f, rows[to]});
        from = to;
    }
    return stops;
}

// The colour of row `y` when it is one colour over the columns [c0, c1).
std::optional<Rgba> RowColour(const Image& image, int c0, int c1, int y) {
    const Rgba c = image.At(c0, y);
    for (int x = c0 + 1; x < c1; ++x)
        if (!(image.At(x, y) == c)) return std::nullopt;
    return c;
}

std::vector<PictureShape::Stop> Gradient(const Image& image) {
    std::vector<Rgba> rows(image.height);
    for (int y = 0; y < image.height; ++y) {
        const auto c = RowColour(image, 0, image.width, y);
        if (!c) return {};
        rows[y] = *c;
    }
    return Stops(rows, 0);
}

// The opaque rows at the band's foot that are one colour each, from the first row whose
// filtered samples read only such rows.
void ShapePlain(const Image& image, int c0, int c1, PictureShape::Band& band) {
    std::vector<Rgba> rows;
    int y = band.opaqueBottom - 1;
    for (; y >= band.opaqueTop; --y) {
        const auto c = RowColour(image, c0, c1, y);
        if (!c) break;
        rows.push_back(*c);
    }
    const int first = y + 1;
    if (band.opaqueBottom - (first + 1) < kMinRun) return;
    std::reverse(rows.begin(), rows.end());
    band.plainTop = first + 1;
    band.plain = Stops(rows, first);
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
    const bool opaqueRows = band.opaqueBottom > band.opaqueTop;
    ShapeGap(image, c0, c1, band.top, opaqueRows ? band.opaqueTop : band.bottom, band);
    ShapePlain(image, c0, c1, band);
}

}  // namespace

PictureShape PictureShape::Whole(int width, int height) {
    PictureShape s;
    s.width = width;
    s.height = height;
    if (width > 0 && height > 0) {
        Band whole;
        whole.x1 = width;
        whole.bottom = height;
        s.bands.push_back(whole);
    }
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
        auto sameRows = [&band](Band other) {
            other.x0 = band.x0;
            other.x1 = band.x1;
            return other == band;
        };
        if (prev && prev->x1 == band.x0 && sameRows(*prev))
            prev->x1 = band.x1;
        else
            s.bands.push_back(band);
    }
    s.gradient = Gradient(image);
    return s;
}

}  // namespace dw
