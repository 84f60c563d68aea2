/*
 * Paints the sky, three hill rows, ground, edge strip, sun or moon and thumbnail of each world,
 * and describes the world in a ThemeInfo. ThemeColours holds the colours, and the painters branch
 * on the same theme index for details such as trees or craters. ThemeArtJobs takes its picture
 * names from MakeThemeInfo, so the names a ThemeInfo carries are the ones the jobs are listed
 * under. PaintHills always works in a kW x kH space, at full size for the hill jobs and scaled
 * down for the thumbnail. Random details come from generators seeded by theme, so repainting gives
 * the same scene.
 */
#include "content/art/ThemeArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "content/art/ArtKit.h"

namespace dw {
namespace {

using art::Scatter;

constexpr float kPi = 3.14159265358979f;
// Also the repeat distance: RowHeight fits whole waves into it and Wrapped shifts its copies by
// it.
constexpr float kW = 1024.f;  // hill picture size
constexpr float kH = 384.f;

// One term of a hill row's outline; RowHeight adds several. The phase is in radians.
struct Wave {
    int cycles;  // whole cycles across the picture keep the row tileable
    float amplitude, phase;
};

// One world's colours. The hills run from the farthest row to the nearest.
struct Palette5 {
    const char* title;
    Rgba skyTop, skyBottom;
    Rgba hills[3];
    Rgba fill, dark, surface, surfaceDark, bar;
};

// The position in the table is the theme index. PaintHills' switch and the theme tests in the
// other painters rely on this order, so rows can't be swapped here alone. The table is static, so
// the returned reference stays valid.
const Palette5& ThemeColours(int i) {
    static const Palette5 themes[kThemeCount] = {
        {"Green Hills",
         Rgba::Hex(0x5AB4F0),
         Rgba::Hex(0xD8F1FF),
         {Rgba::Hex(0xA8D8B0), Rgba::Hex(0x7CC47A), Rgba::Hex(0x56A85A)},
         Rgba::Hex(0x9C6644),
         Rgba::Hex(0x74462D),
         Rgba::Hex(0x6CC24A),
         Rgba::Hex(0x3E8E41),
         Rgba::Hex(0x5DBB63)},
        {"Desert Dunes",
         Rgba::Hex(0x4FA8E0),
         Rgba::Hex(0xFFF0C8),
         {Rgba::Hex(0xF3D6A4), Rgba::Hex(0xEDB86E), Rgba::Hex(0xE09A4C)},
         Rgba::Hex(0xE3A857),
         Rgba::Hex(0xC4843A),
         Rgba::Hex(0xF6D28B),
         Rgba::Hex(0xD9A04E),
         Rgba::Hex(0xF78C2B)},
        {"Snowy Peaks",
         Rgba::Hex(0x6E9FD6),
         Rgba::Hex(0xEAF3FB),
         {Rgba::Hex(0xC3D3E6), Rgba::Hex(0x94ADC9), Rgba::Hex(0x6F8BAE)},
         Rgba::Hex(0x6E7F99),
         Rgba::Hex(0x4E5D75),
         Rgba::Hex(0xF7FBFF),
         Rgba::Hex(0xC2D6EA),
         Rgba::Hex(0x3A86FF)},
        {"Autumn Canyon",
         Rgba::Hex(0xF08A6C),
         Rgba::Hex(0xFFE2B0),
         {Rgba::Hex(0xE9A27F), Rgba::Hex(0xCF6B45), Rgba::Hex(0xA84A32)},
         Rgba::Hex(0x9E4A30),
         Rgba::Hex(0x74321F),
         Rgba::Hex(0xF29A38),
         Rgba::Hex(0xC2601E),
         Rgba::Hex(0xEF476F)},
        {"Moon Night",
         Rgba::Hex(0x0F1433),
         Rgba::Hex(0x3A3F7E),
         {Rgba::Hex(0x3D4382), Rgba::Hex(0x2C3166), Rgba::Hex(0x20244D)},
         Rgba::Hex(0x5D6280),
         Rgba::Hex(0x42465F),
         Rgba::Hex(0xB9BEDA),
         Rgba::Hex(0x7E84A6),
         Rgba::Hex(0x8E5CE6)},
    };
    return themes[std::clamp(i, 0, kThemeCount - 1)];
}

// Height of a tileable hill row (y down, in picture pixels) at x.
float RowHeight(float x, float base, const std::vector<Wave>& waves, bool crests) {
    float y = base;
    for (const Wave& w : waves) {
        // Adding kW to x adds whole turns, so the height at x and x + kW is equal. The folded
        // version below uses half the angle, because the absolute value of a sine repeats after
        // half a turn; it therefore still fits whole peaks into the width.
        float s = std::sin(2 * kPi * w.cycles * x / kW + w.phase);
        // Dunes and peaks: sharpen the tops by folding the wave.
        if (crests) s = 1.f - 2.f * std::fabs(std::sin(kPi * w.cycles * x / kW + w.phase));
        // Subtracted because y points down: a positive s raises the hill.
        y -= w.amplitude * s;
    }
    return y;
}

// Samples the ridge every 4 px with both ends included, so the last point has the same height as
// the first and the row joins itself. The ridge runs left to right, hence the right bottom corner
// is added before the left.
Path RowPath(float base, const std::vector<Wave>& waves, bool crests, float shift = 0) {
    std::vector<Pt> pts;
    for (float x = 0; x <= kW; x += 4.f)
        pts.push_back({x, RowHeight(x + shift, base, waves, crests)});
    pts.push_back({kW, kH + 4});
    pts.push_back({0, kH + 4});
    return Path().AddPolygon(pts);
}

// Paints `draw(x)` at x and at its wrapped copies so details crossing an edge tile.
void Wrapped(float x, float halfWidth, const std::function<void(float)>& draw) {
    // With halfWidth 90, a detail at x 10 is drawn again at 1034 and one at 1000 again at -24.
    // halfWidth must cover the detail's full reach, or it is cut at the seam. Callers pick random
    // sizes before calling, because draw may run twice and both copies must match.
    draw(x);
    if (x - halfWidth < 0) draw(x + kW);
    if (x + halfWidth > kW) draw(x - kW);
}

// A hill row: body colour, a lighter crest band and a soft darker foot.
void HillRow(Painter& p, const Path& row, Rgba colour, float crest) {
    // The row lowered by `crest` lies inside the row itself, so painting it over a lighter
    // row leaves exactly a light band along the crest; it darkens toward the foot.
    p.Fill(row, colour.Shade(0.16f));
    p.Save();
    p.Translate(0, crest);
    // The gradient's ends subtract crest to cancel the translation, so they land at 55% of the
    // height and at the picture's bottom.
    p.Fill(row,
           Brush::Linear({0, kH * 0.55f - crest}, {0, kH - crest}, colour, colour.Shade(-0.18f)));
    p.Restore();
}

// All measures are fractions of size, counted up from ground. The trunk reaches 5% of size below
// ground, and the crown is about 1.55 sizes high at its top.
void RoundTree(Painter& p, float x, float ground, float size, Rgba leaf, Rgba trunk) {
    p.FillRoundedRect(x - size * 0.09f, ground - size * 0.9f, size * 0.18f, size * 0.95f,
                      size * 0.05f, trunk);
    Path crown = Path().AddCircle({x, ground - size * 1.05f}, size * 0.5f);
    crown.AddCircle({x - size * 0.32f, ground - size * 0.8f}, size * 0.33f);
    crown.AddCircle({x + size * 0.32f, ground - size * 0.82f}, size * 0.35f);
    p.Fill(crown, leaf);
    p.Save();
    // The light patch is a plain circle; the clip keeps it from spilling past the leaves.
    p.ClipTo(crown);
    p.FillCircle({x - size * 0.16f, ground - size * 1.2f}, size * 0.33f, leaf.Shade(0.18f));
    p.Restore();
}

// Three tiers painted from the bottom up, so a higher tier overlaps the one below. A snow colour
// with alpha 0 leaves the tree bare.
void Pine(Painter& p, float x, float ground, float size, Rgba leaf, Rgba snow) {
    p.FillRect(x - size * 0.06f, ground - size * 0.3f, size * 0.12f, size * 0.32f,
               Rgba::Hex(0x5C4033));
    for (int i = 0; i < 3; ++i) {
        // Higher tiers are narrower: for size 100, the half widths are 42, 32 and 22 px.
        float top = ground - size * (0.55f + 0.32f * float(i));
        float w = size * (0.42f - 0.1f * float(i));
        std::vector<Pt> tri = {
            {x, top - size * 0.36f}, {x + w, top + size * 0.12f}, {x - w, top + size * 0.12f}};
        p.Polygon(tri, leaf);
        if (snow.a) {
            p.Polygon({{x, top - size * 0.36f},
                       {x + w * 0.45f, top - size * 0.15f},
                       {x, top - size * 0.2f},
                       {x - w * 0.45f, top - size * 0.15f}},
                      snow);
        }
    }
}

void Cactus(Painter& p, float x, float ground, float size, Rgba c) {
    float w = size * 0.2f;
    p.FillRoundedRect(x - w / 2, ground - size, w, size, w / 2, c);
    Path arm;
    // Both arms start on the trunk's middle line, so their inner ends are hidden in the trunk.
    arm.MoveTo({x, ground - size * 0.45f}).LineTo({x - size * 0.32f, ground - size * 0.45f});
    arm.LineTo({x - size * 0.32f, ground - size * 0.75f});
    p.Stroke(arm, w * 0.8f, c);
    Path arm2;
    arm2.MoveTo({x, ground - size * 0.6f}).LineTo({x + size * 0.28f, ground - size * 0.6f});
    arm2.LineTo({x + size * 0.28f, ground - size * 0.85f});
    p.Stroke(arm2, w * 0.7f, c);
}

void Cloud(Painter& p, float x, float y, float s, Rgba c) {
    Path cl = Path().AddEllipse({x, y}, s * 1.1f, s * 0.42f);
    // The circles join the ellipse in one path and are filled once. Separate fills with the
    // translucent white used here would show darker or lighter overlaps.
    cl.AddCircle({x - s * 0.35f, y - s * 0.2f}, s * 0.42f);
    cl.AddCircle({x + s * 0.3f, y - s * 0.28f}, s * 0.5f);
    p.Fill(cl, c);
}

// Paints hill row `layer` (0 far .. 2 near) of world `theme` in a kW x kH space.
void PaintHills(Painter& p, int theme, int layer) {
    const Palette5& t = ThemeColours(theme);
    Rgba col = t.hills[layer];
    // Each theme and layer pair has its own seed, for example 2 * 31 + 1 * 7 + 3 = 72. The
    // thumbnail repeats the full picture's scenery for that reason, and an added rnd call shifts
    // everything drawn after it.
    Scatter rnd(uint32_t(theme * 31 + layer * 7 + 3));
    // Nearer rows sit lower, at about 161, 223 and 284 px, so the farther ones remain visible
    // above them.
    const float base = kH * (0.42f + 0.16f * float(layer));
    switch (theme) {
        case 0: {  // green hills: clouds far away, trees on the middle row, bushes near
            if (layer == 0)
                for (int i = 0; i < 5; ++i) {
                    float x = kW * (float(i) + 0.3f) / 5.f, y = rnd.Next(40, 120),
                          s = rnd.Next(38, 56);
                    Wrapped(x, 90,
                            [&](float cx) { Cloud(p, cx, y, s, pal::kWhite.WithAlpha(230)); });
                }
            std::vector<Wave> w = {{2, 34.f - 6 * layer, 0.7f * layer}, {5, 12, 1.3f + layer}};
            Path row = RowPath(base, w, false);
            // The trees go in before HillRow and start 10 px below the ridge, so the hill covers
            // the feet of the trunks.
            if (layer == 1)
                for (int i = 0; i < 14; ++i) {
                    float x = rnd.Next(0, kW), s = rnd.Next(40, 64);
                    Wrapped(x, s, [&](float cx) {
                        RoundTree(p, cx, RowHeight(cx, base, w, false) + 10, s, col.Shade(-0.12f),
                                  Rgba::Hex(0x6B4A33));
                    });
                }
            HillRow(p, row, col, 10);
            if (layer == 2)
                for (int i = 0; i < 10; ++i) {
                    float x = rnd.Next(0, kW), s = rnd.Next(22, 36);
                    Wrapped(x, s, [&](float cx) {
                        // Sinks the bush by its own radius, so its top just reaches the ridge and
                        // the rest lies on the hill, which is why it is painted after the row.
                        float gy = RowHeight(cx, base, w, false) + s * 0.5f;
                        p.FillCircle({cx, gy}, s * 0.5f, col.Shade(0.1f));
                        p.FillCircle({cx + s * 0.4f, gy + 4}, s * 0.36f, col.Shade(0.1f));
                    });
                }
            break;
        }
        case 1: {  // desert: mesas far, cacti in the middle, dunes near
            if (layer == 0) {
                // The mesas run down to the picture's bottom and are painted before the row, which
                // hides their feet. The first one crosses the left edge, as 120 - 130 is below 0,
                // and gets a wrapped copy.
                for (float x : {120.f, 520.f, 860.f}) {
                    Wrapped(x, 130, [&](float cx) {
                        p.Fill(art::RoundedPolygon({{cx - 130, kH, 0},
                                                    {cx - 90, base - 40, 8},
                                                    {cx + 80, base - 40, 8},
                                                    {cx + 120, kH, 0}}),
                               col.Shade(-0.05f));
                    });
                }
            }
            std::vector<Wave> w = {{2, 30.f, 0.5f + layer}, {3, 14, 2.0f * layer}};
            Path row = RowPath(base + 20, w, layer > 0);
            if (layer == 1)
                for (int i = 0; i < 8; ++i) {
                    float x = rnd.Next(0, kW), s = rnd.Next(50, 80);
                    Wrapped(x, s, [&](float cx) {
                        // The base + 20, the waves and the crest flag must equal those given to
                        // RowPath, where layer > 0 is true for this row; otherwise the cacti float
                        // or sink.
                        Cactus(p, cx, RowHeight(cx, base + 20, w, true) + 14, s,
                               Rgba::Hex(0x6FA35A));
                    });
                }
            HillRow(p, row, col, 8);
            break;
        }
        case 2: {  // snowy peaks far, pines on hills
            std::vector<Wave> w;
            if (layer == 0)
                w = {{3, 70, 0.4f}, {7, 22, 1.1f}};
            else
                w = {{2, 30, 1.0f * layer}, {5, 10, 0.3f}};
            // The far row has taller peaks, so its base is set 30 px lower to leave sky above
            // them.
            float b = layer == 0 ? base + 30 : base;
            Path row = RowPath(b, w, layer == 0);
            HillRow(p, row, col, 8);
            if (layer == 0) {
                // Snow caps: the ridge's upper band, with a wavy snow line.
                std::vector<Pt> cap;
                // The snow line follows the ridge 34 px below it, give or take 8. Fifteen whole
                // ripples across the width keep it tileable.
                for (float x = 0; x <= kW; x += 4.f)
                    cap.push_back(
                        {x, RowHeight(x, b, w, true) + 34 + 8 * std::sin(2 * kPi * 15 * x / kW)});
                cap.push_back({kW, -10});
                cap.push_back({0, -10});
                p.Save();
                p.ClipTo(row);
                // The two clips together leave the band below the ridge and above the snow line,
                // so one rectangle can fill it.
                p.ClipTo(Path().AddPolygon(cap));
                p.FillRect(0, 0, kW, kH, pal::kWhite.WithAlpha(235));
                p.Restore();
            } else {
                // Painted after the row, unlike the round trees, so the trunks stand in front of
                // the hill. There are 22 on the middle row and 12 on the near one, which are 1.3
                // times larger.
                for (int i = 0; i < (layer == 1 ? 22 : 12); ++i) {
                    float x = rnd.Next(0, kW), s = rnd.Next(50, 80) * (layer == 2 ? 1.3f : 1.f);
                    Wrapped(x, s * 0.5f, [&](float cx) {
                        Pine(p, cx, RowHeight(cx, b, w, false) + 12, s, col.Shade(-0.25f),
                             pal::kWhite.WithAlpha(230));
                    });
                }
            }
            break;
        }
        case 3: {  // canyon: striped mesas far, autumn trees middle, rocky near
            std::vector<Wave> w = {{2, 28, 0.9f + layer}, {4, 14, 0.4f * layer}};
            if (layer == 0) {
                for (float x : {90.f, 400.f, 700.f, 930.f}) {
                    float top = rnd.Next(110, 170), half = rnd.Next(70, 120);
                    // half + 40 is exactly how far the mesa's foot reaches from its centre.
                    Wrapped(x, half + 40, [&](float cx) {
                        Path m = art::RoundedPolygon({{cx - half - 40, kH, 0},
                                                      {cx - half, top, 6},
                                                      {cx + half, top, 6},
                                                      {cx + half + 40, kH, 0}});
                        p.Fill(m, col);
                        p.Save();
                        p.ClipTo(m);
                        // The stripes are 600 px wide against a foot of at most 320, so the clip
                        // decides where they end.
                        for (float y = top + 30; y < kH; y += 46)
                            p.FillRect(cx - 300, y, 600, 12, col.Shade(-0.1f));
                        p.FillRect(cx - 300, top, 600, 10, col.Shade(0.18f));
                        p.Restore();
                    });
                }
                // The far layer is mesas alone; without this break a hill row would be painted
                // over them.
                break;
            }
            Path row = RowPath(base, w, false);
            if (layer == 1)
                for (int i = 0; i < 14; ++i) {
                    float x = rnd.Next(0, kW), s = rnd.Next(40, 62);
                    // Cycles through yellow, orange and red by index instead of using rnd, so the
                    // mix stays even.
                    Rgba leaf = i % 3 == 0
                                    ? Rgba::Hex(0xF2C14E)
                                    : (i % 3 == 1 ? Rgba::Hex(0xE8702A) : Rgba::Hex(0xC94C3B));
                    Wrapped(x, s, [&](float cx) {
                        RoundTree(p, cx, RowHeight(cx, base, w, false) + 10, s, leaf,
                                  Rgba::Hex(0x5B3A29));
                    });
                }
            HillRow(p, row, col, 9);
            if (layer == 2)
                for (int i = 0; i < 9; ++i) {
                    float x = rnd.Next(0, kW), s = rnd.Next(18, 34);
                    Wrapped(x, s, [&](float cx) {
                        float gy = RowHeight(cx, base, w, false) + s * 0.3f;
                        p.Fill(art::RoundedPolygon({{cx - s, gy + s * 0.4f, 4},
                                                    {cx - s * 0.6f, gy - s * 0.5f, 6},
                                                    {cx + s * 0.5f, gy - s * 0.6f, 6},
                                                    {cx + s, gy + s * 0.4f, 4}}),
                               col.Shade(-0.15f));
                    });
                }
            break;
        }
        // Painted before the hill, so stars that fall below the ridge are covered.
        default: {  // moon night: stars far, cratered hills
            if (layer == 0) {
                for (int i = 0; i < 60; ++i) {
                    float x = rnd.Next(0, kW), y = rnd.Next(6, kH * 0.55f),
                          r = rnd.Next(0.8f, 2.4f);
                    p.FillCircle({x, y}, r, pal::kWhite.WithAlpha(uint8_t(rnd.Next(120, 255))));
                }
            }
            std::vector<Wave> w = {{2, 26, 0.2f + layer * 1.7f}, {6, 8, layer * 0.9f}};
            Path row = RowPath(base, w, false);
            HillRow(p, row, col, 6);
            p.Save();
            // Craters are centred 30 to 120 px below the ridge; the clip keeps any that reach past
            // a slope out of the sky.
            p.ClipTo(row);
            for (int i = 0; i < 8 + 4 * layer; ++i) {
                float x = rnd.Next(0, kW), s = rnd.Next(10, 26) * (1 + layer * 0.3f);
                float depth = rnd.Next(30, 120);
                Wrapped(x, s, [&](float cx) {
                    float gy = RowHeight(cx, base, w, false) + depth;
                    p.FillEllipse({cx, gy}, s, s * 0.4f, col.Shade(-0.2f));
                    // A smaller, darker ellipse set slightly lower leaves a lighter rim, mostly at
                    // the top, which gives the crater depth.
                    p.FillEllipse({cx, gy + s * 0.08f}, s * 0.8f, s * 0.28f, col.Shade(-0.32f));
                });
            }
            p.Restore();
            break;
        }
    }
}

// The sun (or the moon at night) with its halo, 256 x 256, centred.
Image PaintSkyObject(int theme) {
    Image img(256, 256);
    Painter p(img);
    const Pt c{128, 128};
    if (theme == 4) {
        p.FillCircle(c, 120,
                     Brush::Radial(c, 120, Rgba::Hex(0xFFF6D5, 90), Rgba::Hex(0xFFF6D5, 0)));
        p.FillCircle(c, 64, Rgba::Hex(0xFFF1C1));
        // Craters as offsets from the moon's centre and a radius. The farthest reaches about 38 px
        // out, well within the disc's 64, so no clip is needed.
        for (auto [x, y, r] : {std::tuple{-18.f, -14.f, 14.f},
                               {22.f, 18.f, 10.f},
                               {16.f, -24.f, 7.f},
                               {-10.f, 28.f, 6.f}})
            p.FillCircle({c.x + x, c.y + y}, r, Rgba::Hex(0xE8D9A8));
        return img;
    }
    const Rgba core = theme == 2 ? Rgba::Hex(0xFFFBEA) : Rgba::Hex(0xFFF3C4);
    p.FillCircle(c, 124, Brush::Radial(c, 124, core.WithAlpha(120), core.WithAlpha(0)));
    p.FillCircle(c, 58, core);
    return img;
}

// The colour changes with y alone, so every column is alike; the sky job can ask for a picture 8
// px wide and have it stretched.
Image PaintSky(int theme, int w, int h) {
    const Palette5& t = ThemeColours(theme);
    Image img(w, h);
    Painter(img).FillRect(0, 0, float(w), float(h),
                          Brush::Linear({0, 0}, {0, float(h)}, t.skyTop, t.skyBottom));
    return img;
}

Image PaintGround(int theme) {
    const Palette5& t = ThemeColours(theme);
    const float s = 256.f;
    Image img(256, 256);
    Painter p(img);
    p.FillRect(0, 0, s, s, t.fill);
    Scatter rnd(uint32_t(97 + theme));
    // Specks and pebbles scattered with wrap-around so the texture tiles both ways.
    for (int i = 0; i < 46; ++i) {
        float x = rnd.Next(0, s), y = rnd.Next(0, s), r = rnd.Next(3, theme == 1 ? 5 : 11);
        Rgba c = i % 3 == 0 ? t.fill.Shade(0.12f) : t.dark;
        // The desert swaps pebbles for finer grains, half of them translucent, replacing the
        // colour chosen above.
        if (theme == 1) c = i % 2 ? t.dark.WithAlpha(150) : t.fill.Shade(0.2f);
        // Nine copies, one tile apart in both directions. Those wholly outside paint nothing,
        // while a speck on a corner needs copies shifted in x and y at once.
        for (float dx : {-s, 0.f, s})
            for (float dy : {-s, 0.f, s}) {
                Pt c0{x + dx, y + dy};
                // On the moon, one speck in five becomes a small crater of two ellipses.
                if (theme == 4 && i % 5 == 0) {
                    p.FillEllipse(c0, r * 1.6f, r, t.dark);
                    p.FillEllipse({c0.x, c0.y + 1.5f}, r * 1.3f, r * 0.7f, t.dark.Shade(-0.2f));
                } else {
                    p.FillEllipse(c0, r, r * 0.72f, c);
                }
            }
    }
    return img;
}

Image PaintEdge(int theme) {
    const Palette5& t = ThemeColours(theme);
    Image img(256, 48);
    Painter p(img);
    // Surface band with a scalloped lower edge (periodic: whole bumps across 256 px).
    std::vector<Pt> pts = {{0, 0}, {256, 0}};
    // Walks right to left because the top edge was added left to right. The lower edge stays
    // between 17 and 35 px, so the copy lowered by 5 px still fits in the 48 px picture.
    for (float x = 256; x >= 0; x -= 2) {
        float y =
            26 + 6 * std::sin(2 * kPi * 8 * x / 256.f) + 3 * std::sin(2 * kPi * 3 * x / 256.f + 1);
        pts.push_back({x, y});
    }
    Path band = Path().AddPolygon(pts);
    p.Save();
    // The darker copy is painted first and 5 px lower, so it shows as a rim under the surface
    // band.
    p.Translate(0, 5);
    p.Fill(band, t.surfaceDark);
    p.Restore();
    p.Fill(band, t.surface);
    p.FillRect(0, 0, 256, 5, t.surface.Shade(0.25f));
    // Small dots for two worlds: white and yellow on green hills, red in the canyon.
    if (theme == 0 || theme == 3) {
        Scatter rnd(uint32_t(11 + theme));
        for (int i = 0; i < 10; ++i) {
            float x = rnd.Next(0, 256), y = rnd.Next(8, 18);
            Rgba c = theme == 0 ? (i % 2 ? pal::kWhite : pal::kYellow) : Rgba::Hex(0xC94C3B);
            p.FillCircle({x, y}, 2.6f, c);
        }
    }
    return img;
}

Image PaintThumb(int theme) {
    Image img = PaintSky(theme, 320, 180);
    Image sun = PaintSkyObject(theme).Downsampled(4);
    img.Draw(sun, 210, 2);
    Painter p(img);
    const float k = 0.42f;
    for (int layer = 0; layer < 3; ++layer) {
        p.Save();
        // Translation comes before scaling, so these are thumbnail pixels. Subtracting kH * k puts
        // the bottom of row 0 at y 150, with the next two at 166 and 182.
        p.Translate(-60.f * float(layer), 150.f - kH * k + 16.f * float(layer));
        p.Scale(k, k);
        PaintHills(p, theme, layer);
        p.Restore();
    }
    const Palette5& t = ThemeColours(theme);
    std::vector<Pt> ground;
    for (float x = 0; x <= 320; x += 4) ground.push_back({x, 150 - 14 * std::sin(x / 60.f + 0.5f)});
    ground.push_back({320, 182});
    ground.push_back({0, 182});
    Path g = Path().AddPolygon(ground);
    p.Fill(g, t.fill);
    p.Save();
    // The surface stripe is stroked along the ridge; the clip removes the half that would stick up
    // above the ground.
    p.ClipTo(g);
    p.Translate(0, 0);
    Path top;
    // Stops before the last two points, the bottom corners, so the stripe follows just the ridge.
    for (size_t i = 0; i + 2 < ground.size(); ++i)
        (i ? top.LineTo(ground[i]) : top.MoveTo(ground[i]));
    p.Stroke(top, 12, t.surface);
    p.Restore();
    return img;
}

}  // namespace

ThemeInfo MakeThemeInfo(int index) {
    // Clamped before the names are built, so an index past the end, such as 9, yields the last
    // world's colours together with its picture names.
    index = std::clamp(index, 0, kThemeCount - 1);
    const Palette5& t = ThemeColours(index);
    ThemeInfo info;
    info.title = t.title;
    info.skyTop = t.skyTop;
    info.skyBottom = t.skyBottom;
    for (int i = 0; i < 3; ++i) info.hills[i] = t.hills[i];
    info.terrainFill = t.fill;
    info.terrainDark = t.dark;
    info.surface = t.surface;
    info.surfaceDark = t.surfaceDark;
    info.progressBar = t.bar;
    std::string prefix = "world" + std::to_string(index) + "/";
    info.sky = prefix + "sky";
    for (int i = 0; i < 3; ++i) info.hillLayers[i] = prefix + "hills" + std::to_string(i);
    info.ground = prefix + "ground";
    info.edge = prefix + "edge";
    info.thumb = prefix + "thumb";
    // The name is the same for the night world, whose picture is a moon.
    info.skyObject = prefix + "sun";
    return info;
}

// Lists eight pictures per world. The lambdas capture the indices by value because they run after
// the loops have ended.
std::vector<ArtJob> ThemeArtJobs() {
    std::vector<ArtJob> jobs;
    for (int i = 0; i < kThemeCount; ++i) {
        ThemeInfo info = MakeThemeInfo(i);
        jobs.push_back({info.sky, [i] { return Centred(PaintSky(i, 8, 256)); }});
        for (int layer = 0; layer < 3; ++layer) {
            jobs.push_back({info.hillLayers[layer], [i, layer] {
                                Image img(static_cast<int>(kW), static_cast<int>(kH));
                                Painter p(img);
                                PaintHills(p, i, layer);
                                ArtEntry e;
                                // The pivot is the middle of the bottom edge. At 64 pixels per
                                // unit, a hill picture is 16 units wide and 6 high.
                                e.pivot = {kW * 0.5f, kH};
                                e.pixelsPerUnit = 64.f;
                                e.image = std::move(img);
                                return e;
                            }});
        }
        jobs.push_back({info.ground, [i] { return Centred(PaintGround(i)); }});
        jobs.push_back({info.edge, [i] {
                            ArtEntry e = Centred(PaintEdge(i));
                            // Moves the pivot to the middle of the top edge, so the strip hangs
                            // down from the point where it is placed.
                            e.pivot = {128, 0};
                            return e;
                        }});
        jobs.push_back({info.thumb, [i] { return Centred(PaintThumb(i)); }});
        // Uses the same 64 pixels per unit as the hills, which makes the 256 px picture 4 units
        // across.
        jobs.push_back({info.skyObject, [i] { return Centred(PaintSkyObject(i), 64.f); }});
    }
    return jobs;
}

}  // namespace dw
