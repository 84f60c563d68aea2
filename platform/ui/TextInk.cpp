/*
 * Scans a picture row by row for texels whose fourth byte is not zero, and grows one box while
 * inked rows follow each other.
 */
#include "platform/ui/TextInk.h"

#include <algorithm>

#include "platform/render/Image.h"

namespace dw::ui {

TextInk TextInk::Of(const Image& picture) {
    TextInk ink;
    const int w = picture.width;
    bool open = false;
    Box box;
    // The extra pass at y == height counts as a clear row and closes a box that reaches the bottom
    // edge.
    for (int y = 0; y <= picture.height; ++y) {
        int first = w, last = -1;
        if (y < picture.height) {
            const uint8_t* row = picture.Row(y);
            for (int x = 0; x < w; ++x)
                if (row[x * 4 + 3] != 0) {
                    first = std::min(first, x);
                    last = x;
                }
        }
        if (last >= 0) {
            if (!open) box = {first, y, last + 1, y + 1};
            box.x0 = std::min(box.x0, first);
            box.x1 = std::max(box.x1, last + 1);
            // Ink in rows 3 to 5 ends as y0 = 3, y1 = 6.
            box.y1 = y + 1;
            open = true;
        } else if (open) {
            ink.lines.push_back(box);
            open = false;
        }
    }
    return ink;
}

}  // namespace dw::ui
