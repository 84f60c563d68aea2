/*
 * Paints the toolboxes, the prize wheel discs, the pointer and the hub, and lists them as named
 * jobs. Toolbox draws the three kinds from one layout, with ChestColours choosing the tones and
 * the type number also giving the count of stars. MakeWheelDisc works on a fixed 512-unit grid
 * scaled to the requested size, and serves both wheels through its sector count. Painting runs
 * from back to front, so the order of calls decides what hides what.
 */
#include "content/art/RewardArt.h"

#include <algorithm>
#include <cmath>

#include "content/art/ArtKit.h"

namespace dw {
namespace {

using art::RoundedPolygon;
using art::ToonShape;

constexpr float kPi = 3.14159265358979f;

struct ChestLook {
    pal::Tone body, trim;
};

// Type 1 is red with steel and 2 is blue with gold; 3 and any other number fall through to purple
// with gold.
ChestLook ChestColours(int type) {
    switch (type) {
        case 1:
            return {pal::kToneRed, pal::kToneSteel};
        case 2:
            return {pal::kToneBlue, pal::kToneGold};
        default:
            return {pal::kTonePurple, pal::kToneGold};
    }
}

// A tool chest, 256 x 224 px, lid closed or swung open with its contents showing.
Image Toolbox(int type, bool open) {
    Image img(256, 224);
    Painter p(img);
    ChestLook look = ChestColours(type);
    // The rim of the box. Lid, glow, gears, corner plates and latch are placed from it, but the
    // bands at y 132 and the stars at 180 are not, so changing it moves just some of the parts.
    const float top = 96;
    Path box = RoundedPolygon({{30, top, 10}, {226, top, 10}, {220, 212, 14}, {36, 212, 14}});
    // All of this is painted before the box, whose front then hides the lower parts of the gears
    // and the wrench, so they seem to stand inside.
    if (open) {
        // Glow and the lid raised behind the box, then the treasure over the box's rim.
        p.FillCircle({128, top}, 120,
                     Brush::Radial({128, top}, 120, pal::kYellowLight.WithAlpha(200),
                                   pal::kYellowLight.WithAlpha(0)));
        Path lid =
            RoundedPolygon({{38, 30, 12}, {218, 30, 12}, {228, top - 4, 6}, {28, top - 4, 6}});
        // Uses the body's shade as the base colour and its base as the light, so the raised lid
        // looks darker than the box in front.
        ToonShape(p, lid, {look.body.shade, look.body.shade.Shade(-0.2f), look.body.base}, 1.2f);
        p.FillRoundedRect(44, 44, 168, 40, 8, look.body.shade.Shade(-0.35f));
        for (float x : {70.f, 128.f, 186.f}) {
            ToonShape(p, art::GearPath({x, top - 6}, 8, 26, 20, 7, x), pal::kToneGold, 0.8f);
        }
        // A wrench poking out.
        p.Save();
        // Translate comes before Rotate so the wrench turns about its own origin at (100, 76) and
        // not about the picture's corner.
        p.Translate(100, top - 20);
        p.Rotate(-35);
        ToonShape(p, RoundedPolygon({{-6, -4, 3}, {6, -4, 3}, {6, 60, 3}, {-6, 60, 3}}),
                  pal::kToneSteel, 0.7f);
        ToonShape(p, Path().AddCircle({0, -10}, 14).AddCircle({0, -20}, 7, true), pal::kToneSteel,
                  0.7f);
        p.Restore();
    }
    ToonShape(p, box, look.body, 1.2f);
    // Trim bands and corner plates.
    p.Save();
    p.ClipTo(box);
    p.FillRect(20, 132, 220, 16, look.trim.base);
    p.FillRect(20, 132, 220, 4, look.trim.light);
    p.FillRect(20, 144, 220, 4, look.trim.shade);
    p.Restore();
    // The plates are 30 px wide, at 30 to 60 and 196 to 226, flush with the box's upper corners.
    for (float x : {30.f, 196.f})
        ToonShape(p,
                  RoundedPolygon(
                      {{x, top, 6}, {x + 30, top, 6}, {x + 30, top + 30, 6}, {x, top + 30, 6}}),
                  look.trim, 0.6f);
    // The closed lid comes after the plates because it reaches 6 px below the rim and has to cover
    // their tops.
    if (!open) {
        Path lid =
            RoundedPolygon({{36, 46, 16}, {220, 46, 16}, {232, top + 6, 6}, {24, top + 6, 6}});
        ToonShape(p, lid, look.body, 1.2f);
        p.Save();
        p.ClipTo(lid);
        p.FillRect(20, top - 8, 220, 14, look.trim.base);
        p.FillRect(20, top - 8, 220, 4, look.trim.light);
        p.Restore();
        // Handle on the lid.
        p.Stroke(Path().MoveTo({96, 48}).LineTo({100, 26}).LineTo({156, 26}).LineTo({160, 48}), 20,
                 pal::kInk);
        // The same line drawn again, 12 px over 20 px, which leaves a 4 px ink outline on either
        // side.
        p.Stroke(Path().MoveTo({96, 48}).LineTo({100, 26}).LineTo({156, 26}).LineTo({160, 48}), 12,
                 look.trim.base);
    }
    // Latch.
    ToonShape(p,
              RoundedPolygon(
                  {{112, top - 6, 6}, {144, top - 6, 6}, {144, top + 30, 6}, {112, top + 30, 6}}),
              pal::kToneGold, 0.7f);
    p.FillCircle({128, top + 16}, 5, pal::kInk);
    // Stars of rarity on the front.
    for (int i = 0; i < type; ++i) {
        // Centres the row on x 128 for any count: one star at 128, two at 111 and 145, three at
        // 94, 128 and 162.
        float x = 128 + (float(i) - float(type - 1) / 2.f) * 34;
        ToonShape(p, Path().AddStar({x, 180}, 5, 14, 6), pal::kToneYellow, 0.6f);
    }
    return img;
}

// The tip is at (48, 124), which RewardArtJobs repeats as the pivot; the two must be changed
// together.
Image Pointer() {
    Image img(96, 128);
    Painter p(img);
    Path arrow;
    arrow.MoveTo({48, 124});
    arrow.CubicTo({40, 100}, {14, 70}, {14, 44});
    arrow.CubicTo({14, 20}, {30, 6}, {48, 6});
    arrow.CubicTo({66, 6}, {82, 20}, {82, 44});
    arrow.CubicTo({82, 70}, {56, 100}, {48, 124});
    arrow.Close();
    ToonShape(p, arrow, pal::kToneRed, 1.0f);
    ToonShape(p, Path().AddCircle({48, 44}, 14), pal::kToneGold, 0.7f);
    return img;
}

Image Hub(int size) {
    Image img(size, size);
    Painter p(img);
    float s = size / 96.f;
    p.Scale(s, s);
    ToonShape(p, Path().AddCircle({48, 48}, 40), pal::kToneGold, 1.0f);
    ToonShape(p, art::GearPath({48, 48}, 8, 28, 22, 0, 0), pal::kToneYellow, 0.6f);
    p.FillEllipse({38, 36}, 8, 5, pal::kWhite.WithAlpha(200));
    return img;
}

}  // namespace

Image MakeWheelDisc(int sectors, int size) {
    // Raises 0, 1 and negative counts to 2, which keeps the division for step below from dividing
    // by zero.
    sectors = std::max(2, sectors);
    Image img(size, size);
    Painter p(img);
    const float s = float(size) / 512.f;
    p.Scale(s, s);
    const Pt c{256, 256};
    // The dark ring lies between these radii, and the bulbs at 232 run along its middle.
    const float rim = 246, inner = 218;
    // Sector i takes hue i % 8, so eight sectors show eight different hues. With nine, the last
    // would match sector 0, its neighbour.
    const pal::Tone hues[] = {pal::kToneRed,    pal::kToneOrange,
                              pal::kToneYellow, pal::kToneGreen,
                              pal::kToneTeal,   pal::kToneBlue,
                              pal::kTonePurple, {pal::kRedLight, pal::kRed, Rgba::Hex(0xFFB3C4)}};
    ToonShape(p, Path().AddCircle(c, rim), {pal::kInkSoft, pal::kInk, pal::kGreyDark}, 1.5f);
    const float step = 360.f / float(sectors);
    for (int i = 0; i < sectors; ++i) {
        // Sector i is centred i*step counter-clockwise from the top; in this y-down
        // picture, counter-clockwise means decreasing angle from -90.
        float mid = -90.f - step * float(i);
        Path wedge;
        wedge.MoveTo(c);
        // Half a step to each side of the centre: with 6 sectors, sector 1 is centred on -150 and
        // spans -180 to -120.
        wedge.ArcTo(c, inner, mid - step / 2, mid + step / 2);
        wedge.Close();
        const pal::Tone& t = hues[i % 8];
        p.Fill(wedge, t.base);
    }
    // One soft light over all sectors: brighter at the hub, darker at the rim.
    p.Save();
    // Atop tints what is already painted without adding coverage of its own. Restore brings back
    // the normal blend for the dividers.
    p.SetBlend(BlendMode::Atop);
    p.FillCircle(c, inner,
                 Brush::Radial(c, inner,
                               {{0, pal::kWhite.WithAlpha(110)},
                                {0.5f, pal::kWhite.WithAlpha(0)},
                                {0.8f, pal::kInk.WithAlpha(0)},
                                {1, pal::kInk.WithAlpha(70)}}));
    p.Restore();
    // A second pass, because a divider drawn with its own wedge would be half covered by the next
    // one. The extra 0.5 puts the lines on sector edges: for 6 sectors the first is at -120
    // degrees.
    for (int i = 0; i < sectors; ++i) {
        float a = (-90.f - step * (float(i) + 0.5f)) * kPi / 180.f;
        p.Line(c, {c.x + inner * std::cos(a), c.y + inner * std::sin(a)}, 6, pal::kCream);
    }
    p.Stroke(Path().AddCircle(c, inner), 8, pal::kInk);
    // Bulbs around the rim, one between every pair of sector edges.
    int bulbs = sectors * 3;
    // Three bulbs to a sector, so 18 or 24 on the two wheels. Colours alternate evenly when the
    // count is even; an odd number of sectors would put two white bulbs side by side at the start.
    for (int i = 0; i < bulbs; ++i) {
        float a = 2 * kPi * float(i) / float(bulbs);
        Pt b{c.x + 232 * std::cos(a), c.y + 232 * std::sin(a)};
        p.FillCircle(b, 8, pal::kInk);
        p.FillCircle(b, 6, i % 2 ? pal::kYellowLight : pal::kWhite);
    }
    return img;
}

std::vector<ArtJob> RewardArtJobs() {
    std::vector<ArtJob> jobs;
    for (int type = 1; type <= 3; ++type) {
        std::string prefix = "toolbox" + std::to_string(type) + "/";
        // Captures type by value, as the job runs after the loop variable is gone.
        jobs.push_back({prefix + "closed", [type] { return Centred(Toolbox(type, false)); }});
        jobs.push_back({prefix + "open", [type] { return Centred(Toolbox(type, true)); }});
    }
    jobs.push_back({"wheel/fortune", [] { return Centred(MakeWheelDisc(6, 512)); }});
    jobs.push_back({"wheel/spinner", [] { return Centred(MakeWheelDisc(8, 512)); }});
    jobs.push_back({"wheel/pointer", [] {
                        ArtEntry e = Centred(Pointer());
                        // Replaces the centre pivot with the tip, so the pointer is placed by the
                        // point that touches the wheel.
                        e.pivot = {48, 124};
                        return e;
                    }});
    jobs.push_back({"wheel/hub", [] { return Centred(Hub(96)); }});
    return jobs;
}

}  // namespace dw
