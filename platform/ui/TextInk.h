#pragma once
// Where a text's picture has ink: one box per line, trimmed to the rows and columns its
// glyphs touch. Glyphs cover little of a text's picture, and a software renderer pays for
// every texel a draw covers, clear or not, plus a little for every piece: one trimmed box
// a line fills the fewest pixels for the pieces it takes (cutting lines into words or
// glyphs adds more in pieces and part-covered pixel blocks than it saves).

#include <vector>

namespace dw {
struct Image;
}

namespace dw::ui {

struct TextInk {
    /// Texels of the picture, ends exclusive.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool operator==(const Box&) const = default;
    };
    /// Top to bottom; empty for a picture without ink. Rows of ink with no clear row
    /// between them (a descender touching the next line's capitals) share a box.
    std::vector<Box> lines;

    static TextInk Of(const Image& picture);
};

}  // namespace dw::ui
