/*
 * Draws tiny pictures from rows of characters and checks the boxes found around their ink. A box
 * holds left, top, right and bottom, the last two just past the ink, and a row without ink
 * separates one line from the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Image.h"
#include "platform/ui/TextInk.h"

namespace dw::ui {
namespace {

// Pictures drawn from rows of characters: '#' ink, '+' faint ink, '.' clear.
Image Picture(const std::vector<const char*>& rows) {
    // The first row sets the width, so there must be one and the others must be at least as long.
    Image image(int(std::string_view(rows[0]).size()), int(rows.size()));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const char c = rows[y][x];
            // Faint ink has alpha 1, the least that is not clear.
            if (c != '.') image.Set(x, y, {255, 255, 255, uint8_t(c == '#' ? 255 : 1)});
        }
    return image;
}

TEST(TextInk, OneBoxAroundEachLinesInk) {
    using Box = TextInk::Box;
    // In the second case ink fills columns 2 to 3 and rows 1 to 2, which gives 2, 1, 4, 3. In the
    // descender case no row is clear, so both strokes share one box.
    const struct {
        const char* what;
        std::vector<const char*> rows;
        std::vector<Box> lines;
    } cases[] = {
        {"clear", {"....", "...."}, {}},
        {"one line, margins left out", {"......", "..#+..", "...#..", "......"}, {{2, 1, 4, 3}}},
        {"two lines, the short one centred",
         {"#.##.#", "######", "......", "..++..", "......"},
         {{0, 0, 6, 2}, {2, 3, 4, 4}}},
        {"a descender touching the next line", {".#....", ".#....", "....#."}, {{1, 0, 5, 3}}},
        {"ink at every edge", {"#..#", "....", "#..#"}, {{0, 0, 4, 1}, {0, 2, 4, 3}}},
        {"faintest ink counts", {"...", ".+.", "..."}, {{1, 1, 2, 2}}},
    };
    for (const auto& c : cases) EXPECT_EQ(TextInk::Of(Picture(c.rows)).lines, c.lines) << c.what;
}

}  // namespace
}  // namespace dw::ui
