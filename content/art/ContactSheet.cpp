/*
 * Lays all the library's pictures out in a grid, in the order of its name list, for viewing at a
 * glance. Each is shrunk to its cell and drawn over a chequered ground that shows through where it
 * is transparent. The column count must be at least 1, because it is a divisor.
 */
#include <algorithm>
#include <cmath>

#include "content/art/ArtLibrary.h"

namespace dw {
namespace {

// Area-averaged shrink (premultiplied) so small thumbnails stay smooth.
Image ShrinkToFit(const Image& src, int maxW, int maxH) {
    // Starting from 1 means small pictures are not enlarged; 512 x 64 into 128 x 128 gives 128 x
    // 16.
    float k = std::min({1.f, float(maxW) / float(src.width), float(maxH) / float(src.height)});
    int w = std::max(1, int(src.width * k)), h = std::max(1, int(src.height * k));
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        int sy0 = y * src.height / h, sy1 = std::max(sy0 + 1, (y + 1) * src.height / h);
        for (int x = 0; x < w; ++x) {
            int sx0 = x * src.width / w, sx1 = std::max(sx0 + 1, (x + 1) * src.width / w);
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n) {
                    Rgba p = src.At(sx, sy);
                    // Weighting by alpha keeps the hidden colour of clear pixels out of the
                    // average: one opaque red and one clear pixel give red at alpha 127.
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            if (a > 0)
                out.Set(x, y,
                        {uint8_t(r / a), uint8_t(g / a), uint8_t(b / a), uint8_t(a / float(n))});
        }
    }
    return out;
}

}  // namespace

Image MakeContactSheet(const ArtLibrary& library, int cellSize, int columns) {
    auto names = library.Names();
    // Rounds up: 10 names in 4 columns need 3 rows.
    int rows = int((names.size() + size_t(columns) - 1) / size_t(columns));
    Image sheet(cellSize * columns, std::max(1, rows) * cellSize);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            sheet.Set(x, y, dark ? Rgba::Hex(0xC8CCD4) : Rgba::Hex(0xE4E7EC));
        }
    for (size_t i = 0; i < names.size(); ++i) {
        const Image& img = library.Get(names[i]);
        // An empty picture keeps its cell, so later ones do not move up.
        if (img.Empty()) continue;
        Image thumb = ShrinkToFit(img, cellSize - 8, cellSize - 8);
        int cx = int(i % size_t(columns)) * cellSize, cy = int(i / size_t(columns)) * cellSize;
        sheet.Draw(thumb, cx + (cellSize - thumb.width) / 2, cy + (cellSize - thumb.height) / 2);
    }
    return sheet;
}

}  // namespace dw
