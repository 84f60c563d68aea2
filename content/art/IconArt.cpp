/*
 * Holds a table from pictogram name to painting function, builds it on first use, and runs the
 * entry that a caller asks for. Each function paints in a 96 x 96 box with y down, in the one
 * colour it is given. Inner details are made by erasing, so the order of steps matters: a cut
 * affects only what is already painted, and whatever must survive it comes later. The name list is
 * drawn from the same table, so the two cannot disagree.
 */
#include "content/art/IconArt.h"

#include <cmath>
#include <functional>
#include <map>

#include "content/art/ArtKit.h"

namespace dw::art {
namespace {

constexpr float kPi = 3.14159265358979f;
// The common stroke width; several glyphs add 1 to 3 to it for a heavier look.
constexpr float kLine = 11.f;

using GlyphFn = std::function<void(Painter&, Rgba)>;

// Joins the points with straight lines and leaves the path open, ready for stroking. An empty list
// gives an empty path.
Path Polyline(std::initializer_list<Pt> pts) {
    Path p;
    bool first = true;
    for (Pt q : pts) {
        if (first)
            p.MoveTo(q);
        else
            p.LineTo(q);
        first = false;
    }
    return p;
}

// Cuts `hole` out of what the glyph painted so far (the button shows through).
void Cut(Painter& p, const Path& hole) {
    p.Save();
    // The blend change stays between Save and Restore, so the glyph can go on painting normally
    // after a cut.
    p.SetBlend(BlendMode::Erase);
    p.Fill(hole, pal::kInk);
    p.Restore();
}

void Arrowhead(Painter& p, Pt tip, float angleDeg, float size, Rgba c) {
    float a = angleDeg * kPi / 180.f;
    // d is the way the arrow points and n is at right angles to it. The back corners lie size
    // behind the tip and 0.8 * size to either side: tip (14, 48), 180 degrees and size 26 put them
    // at x = 40, y = 48 plus or minus 20.8.
    Pt d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    p.Fill(
        RoundedPolygon(
            {{tip.x, tip.y, 3},
             {tip.x - d.x * size + n.x * size * 0.8f, tip.y - d.y * size + n.y * size * 0.8f, 3},
             {tip.x - d.x * size - n.x * size * 0.8f, tip.y - d.y * size - n.y * size * 0.8f, 3}}),
        c);
}

void Speaker(Painter& p, Rgba c) {
    // The shape ends at x = 50, which leaves the right side of the box for the waves or the cross.
    p.Fill(RoundedPolygon(
               {{14, 36, 4}, {30, 36, 2}, {50, 18, 4}, {50, 78, 4}, {30, 60, 2}, {14, 60, 4}}),
           c);
}

const std::map<std::string, GlyphFn>& Glyphs() {
    // Built once and kept for the life of the program, so references into it stay valid. The map
    // sorts by name, not by the order written here.
    static const std::map<std::string, GlyphFn> glyphs = {
        {"pause",
         [](Painter& p, Rgba c) {
             p.FillRoundedRect(24, 20, 17, 56, 6, c);
             p.FillRoundedRect(55, 20, 17, 56, 6, c);
         }},
        {"play",
         [](Painter& p, Rgba c) {
             p.Fill(RoundedPolygon({{30, 18, 8}, {78, 48, 8}, {30, 78, 8}}), c);
         }},
        {"next",
         [](Painter& p, Rgba c) {
             p.Fill(RoundedPolygon({{18, 22, 6}, {52, 48, 6}, {18, 74, 6}}), c);
             p.Fill(RoundedPolygon({{46, 22, 6}, {80, 48, 6}, {46, 74, 6}}), c);
         }},
        {"retry",
         [](Painter& p, Rgba c) {
             // The arc covers 270 degrees, clockwise from the upper right, and leaves a quarter
             // open at the top for the arrowhead.
             p.Stroke(Path().ArcTo({48, 50}, 26, -60, 210), kLine, c);
             Arrowhead(p, {64, 16}, -20, 20, c);
         }},
        {"home",
         [](Painter& p, Rgba c) {
             // The zero radii keep the corners sharp where the roof meets the walls.
             p.Fill(RoundedPolygon({{48, 12, 5},
                                    {86, 46, 4},
                                    {76, 46, 0},
                                    {76, 82, 5},
                                    {20, 82, 5},
                                    {20, 46, 0},
                                    {10, 46, 4}}),
                    c);
             // The door reaches y = 82, the bottom of the house, so it is open at the ground.
             Cut(p, Path().AddRoundedRect(40, 56, 16, 26, 4));
         }},
        {"sound_on",
         [](Painter& p, Rgba c) {
             Speaker(p, c);
             // Both waves are centred on the speaker's mouth at (50, 48), which keeps them
             // parallel.
             p.Stroke(Path().ArcTo({50, 48}, 16, -45, 45), 8, c);
             p.Stroke(Path().ArcTo({50, 48}, 30, -50, 50), 8, c);
         }},
        {"sound_off",
         [](Painter& p, Rgba c) {
             Speaker(p, c);
             p.Line({62, 36}, {84, 60}, 9, c);
             p.Line({84, 36}, {62, 60}, 9, c);
         }},
        {"settings",
         [](Painter& p, Rgba c) {
             p.Fill(GearPath({48, 48}, 8, 38, 29, 12, 0), c);
         }},
        {"back",
         [](Painter& p, Rgba c) {
             // The shaft starts at x = 30, inside the arrowhead that ends at x = 40, so no gap
             // shows between them.
             p.Line({30, 48}, {78, 48}, kLine + 1, c);
             Arrowhead(p, {14, 48}, 180, 26, c);
         }},
        {"close",
         [](Painter& p, Rgba c) {
             p.Line({24, 24}, {72, 72}, kLine + 2, c);
             p.Line({72, 24}, {24, 72}, kLine + 2, c);
         }},
        {"check",
         [](Painter& p, Rgba c) {
             p.Stroke(Polyline({{20, 50}, {40, 70}, {78, 28}}), kLine + 3, c);
         }},
        {"lock",
         [](Painter& p, Rgba c) {
             // The arc has radius 18 about x = 48, so it begins and ends exactly on the two legs
             // at x = 30 and x = 66. The legs run down to y = 46, behind the body that starts at
             // 42.
             p.Stroke(Path()
                          .MoveTo({30, 46})
                          .LineTo({30, 34})
                          .ArcTo({48, 34}, 18, 180, 360)
                          .LineTo({66, 46}),
                      9, c);
             p.FillRoundedRect(18, 42, 60, 44, 9, c);
             Cut(p, Path().AddCircle({48, 60}, 6).AddRoundedRect(45, 60, 6, 14, 2));
         }},
        {"car",
         [](Painter& p, Rgba c) {
             p.Fill(RoundedPolygon({{8, 66, 6},
                                    {8, 50, 6},
                                    {24, 46, 4},
                                    {34, 28, 8},
                                    {62, 28, 8},
                                    {74, 46, 4},
                                    {88, 50, 6},
                                    {88, 66, 6}}),
                    c);
             Cut(p, RoundedPolygon({{38, 34, 4}, {48, 34, 2}, {48, 46, 2}, {32, 46, 2}}));
             Cut(p, RoundedPolygon({{52, 34, 2}, {60, 34, 4}, {66, 46, 2}, {52, 46, 2}}));
             // The wheel wells must be cut before the wheels are filled, or they would erase them.
             // Radius 14 against 10 leaves a clear ring 4 wide around each wheel.
             Cut(p, Path().AddCircle({28, 68}, 14).AddCircle({68, 68}, 14));
             p.FillCircle({28, 68}, 10, c);
             p.FillCircle({68, 68}, 10, c);
         }},
        {"map",
         [](Painter& p, Rgba c) {
             p.Fill(RoundedPolygon({{10, 22, 4},
                                    {34, 14, 2},
                                    {62, 22, 2},
                                    {86, 14, 4},
                                    {86, 74, 4},
                                    {62, 82, 2},
                                    {34, 74, 2},
                                    {10, 82, 4}}),
                    c);
             // The fold lines are 4 wide and centred on the zigzag's corners at x = 34 and x = 62.
             // Each is 60 tall, like the sheet, and the second starts lower because the edge dips
             // there.
             Cut(p, Path().AddRect(32, 16, 4, 60));
             Cut(p, Path().AddRect(60, 22, 4, 60));
         }},
        {"stats",
         [](Painter& p, Rgba c) {
             // Top and height add up to 82 for each bar, so they share one ground line; keep that
             // sum when changing a height.
             p.FillRoundedRect(14, 50, 18, 32, 4, c);
             p.FillRoundedRect(39, 30, 18, 52, 4, c);
             p.FillRoundedRect(64, 14, 18, 68, 4, c);
         }},
        {"shop",
         [](Painter& p, Rgba c) {
             p.Stroke(Path()
                          .MoveTo({34, 40})
                          .LineTo({34, 30})
                          .ArcTo({48, 30}, 14, 180, 360)
                          .LineTo({62, 40}),
                      8, c);
             // The bag covers the handle's ends, which run down to y = 40, 6 pixels below its top
             // edge.
             p.Fill(RoundedPolygon({{16, 34, 6}, {80, 34, 6}, {76, 84, 8}, {20, 84, 8}}), c);
             Cut(p, Path().AddCircle({34, 46}, 4).AddCircle({62, 46}, 4));
         }},
        {"calendar",
         [](Painter& p, Rgba c) {
             p.FillRoundedRect(12, 20, 72, 64, 10, c);
             // This strip parts the header from the days.
             Cut(p, Path().AddRect(12, 36, 72, 5));
             for (int r = 0; r < 2; ++r)
                 for (int k = 0; k < 3; ++k)
                     Cut(p, Path().AddRoundedRect(22 + k * 19.f, 48 + r * 16.f, 13, 10, 2));
             p.FillRoundedRect(26, 10, 9, 20, 4, c);
             p.FillRoundedRect(61, 10, 9, 20, 4, c);
         }},
        {"wheel",
         [](Painter& p, Rgba c) {
             p.FillCircle({48, 50}, 36, c);
             for (int i = 0; i < 6; ++i) {
                 // Each sixth of the circle loses 6 degrees on both sides, so a wedge spans 48
                 // degrees: i = 0 runs from -84 to -36, just right of the top. Only even i are
                 // cut, which gives three holes.
                 float a0 = (i * 60.f - 90.f + 6) * kPi / 180.f,
                       a1 = (i * 60.f - 30.f - 6) * kPi / 180.f;
                 if (i % 2) continue;
                 Path wedge;
                 wedge.MoveTo({48, 50});
                 wedge.LineTo({48 + 28 * std::cos(a0), 50 + 28 * std::sin(a0)});
                 // ArcTo takes degrees, so the angles are turned back from the radians that cos
                 // and sin needed. Radius 28 inside 36 leaves a rim 8 wide.
                 wedge.ArcTo({48, 50}, 28, a0 * 180 / kPi, a1 * 180 / kPi).Close();
                 Cut(p, wedge);
             }
             // The hub is painted after the cuts because the wedges meet at the centre and would
             // erase it.
             p.FillCircle({48, 50}, 7, c);
             p.Fill(RoundedPolygon({{38, 4, 3}, {58, 4, 3}, {48, 20, 3}}), c);
         }},
        {"gamepad",
         [](Painter& p, Rgba c) {
             Path pad;
             // The outline is mirrored about x = 48: a point at x on one side has its partner at
             // 96 - x on the other, such as 94 and 2. Change both together to keep the pad even.
             pad.MoveTo({26, 26}).LineTo({70, 26});
             pad.CubicTo({86, 26}, {94, 60}, {88, 72}).CubicTo({82, 82}, {70, 78}, {62, 64});
             pad.LineTo({34, 64}).CubicTo({26, 78}, {14, 82}, {8, 72});
             pad.CubicTo({2, 60}, {10, 26}, {26, 26}).Close();
             p.Fill(pad, c);
             // Two bars, each 18 long and 6 wide, cross at (31, 43) to form the direction pad.
             Cut(p, Path().AddRect(22, 40, 18, 6).AddRect(28, 34, 6, 18));
             Cut(p, Path().AddCircle({64, 38}, 4.5f).AddCircle({74, 48}, 4.5f));
         }},
        {"joystick",
         [](Painter& p, Rgba c) {
             p.FillRoundedRect(16, 66, 64, 18, 8, c);
             p.Line({48, 66}, {48, 36}, 9, c);
             p.FillCircle({48, 28}, 16, c);
         }},
        {"video",
         [](Painter& p, Rgba c) {
             p.FillRoundedRect(10, 26, 56, 44, 10, c);
             // The lens overlaps the body by 4 pixels, from x = 62 to 66, so the two read as one
             // shape.
             p.Fill(RoundedPolygon({{62, 42, 3}, {86, 28, 4}, {86, 68, 4}, {62, 54, 3}}), c);
             Cut(p, RoundedPolygon({{30, 36, 3}, {48, 48, 3}, {30, 60, 3}}));
         }},
        {"plus",
         [](Painter& p, Rgba c) {
             p.Line({48, 20}, {48, 76}, kLine + 3, c);
             p.Line({20, 48}, {76, 48}, kLine + 3, c);
         }},
        {"info",
         [](Painter& p, Rgba c) {
             p.FillCircle({48, 22}, 8, c);
             p.FillRoundedRect(40, 38, 16, 44, 5, c);
         }},
        {"trophy",
         [](Painter& p, Rgba c) {
             p.Fill(RoundedPolygon({{24, 14, 4}, {72, 14, 4}, {68, 44, 18}, {28, 44, 18}}), c);
             // The handles are half circles centred on the cup's top corners in x, one opening
             // right and the other left, so their ends meet the cup.
             p.Stroke(Path().ArcTo({24, 30}, 12, 90, 270), 7, c);
             p.Stroke(Path().ArcTo({72, 30}, 12, -90, 90), 7, c);
             p.FillRect(42, 50, 12, 18, c);
             p.FillRoundedRect(26, 68, 44, 14, 4, c);
         }},
        {"gift",
         [](Painter& p, Rgba c) {
             p.FillRoundedRect(16, 40, 64, 44, 6, c);
             p.FillRoundedRect(10, 28, 76, 16, 5, c);
             // The upright strip is the ribbon; the flat one, at y = 44 to 48, parts the lid from
             // the box, which otherwise overlap.
             Cut(p, Path().AddRect(44, 28, 8, 56).AddRect(10, 44, 76, 4));
             p.Stroke(Path().MoveTo({46, 26}).CubicTo({30, 4}, {14, 22}, {30, 26}), 7, c);
             p.Stroke(Path().MoveTo({50, 26}).CubicTo({66, 4}, {82, 22}, {66, 26}), 7, c);
         }},
        {"star",
         [](Painter& p, Rgba c) {
             p.Fill(Path().AddStar({48, 51}, 5, 42, 18), c);
         }},
    };
    return glyphs;
}

}  // namespace

const std::vector<std::string>& GlyphNames() {
    // Filled on the first call and then reused, so the returned reference stays valid; the names
    // come out in alphabetical order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& [name, fn] : Glyphs()) v.push_back(name);
        return v;
    }();
    return names;
}

bool PaintGlyph(Painter& p, const std::string& name, Rgba color) {
    auto it = Glyphs().find(name);
    // An unknown name paints nothing, so the caller can choose something else to draw.
    if (it == Glyphs().end()) return false;
    it->second(p, color);
    return true;
}

}  // namespace dw::art
