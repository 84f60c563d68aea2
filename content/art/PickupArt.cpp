/*
 * Draws the track objects, the start lights and the particle pictures from vector shapes, so no
 * image files are read here. Each painter function fills an Image back to front and returns it,
 * and Track or TrackFoot then adds the pivot and the scale. PickupArtJobs pairs names with
 * lambdas, so a picture is painted when its job is called and not when the list is built. The
 * light post and MakeStartLightsLayout read the same lamp constants, which keeps the separately
 * drawn lamps over their sockets.
 */
#include "content/art/PickupArt.h"

#include <cmath>

#include "content/art/ArtKit.h"

namespace dw {
namespace {

using art::Corner;
using art::RoundedPolygon;
using art::ToonShape;

constexpr float kPi = 3.14159265358979f;

// Light-post geometry in picture pixels.
constexpr int kPostW = 128, kPostH = 440;
// Lamp centres, y down from the top of the post picture. At 92 px apart, a visor reaching 44 px up
// and a socket reaching 38 px down leave 10 px of the box between neighbours.
constexpr float kLampY[3] = {58.f, 150.f, 242.f};
// Shared by Lamp and LightsHousing. Both pictures use the same pixels per unit, so a lamp of
// radius 36 sits inside a socket of radius 38 without scaling.
constexpr float kLampR = 36.f;

// Passes the track scale explicitly. The two icons among the jobs call Centred directly instead
// and take its default scale.
ArtEntry Track(Image img) {
    return Centred(std::move(img), kTrackPixelsPerUnit);
}

// The pivot is in picture pixels with y down, so the image height is its bottom edge; footX is the
// pole's centre line in the same pixels.
ArtEntry TrackFoot(Image img, float footX) {
    ArtEntry e;
    // Must come before the move below: afterwards img is moved-from and its height can no longer
    // be relied on.
    e.pivot = {footX, float(img.height)};
    e.image = std::move(img);
    e.pixelsPerUnit = kTrackPixelsPerUnit;
    return e;
}

// The radius is in the painter's current units, so the highlight shrinks with the picture when a
// scale is set. Alpha 200 lets some of the colour beneath show through.
void Glint(Painter& p, Pt c, float r) {
    p.FillEllipse(c, r, r * 0.55f, pal::kWhite.WithAlpha(200));
}

// Laid out on a 96-unit grid and scaled to the wanted size, so coordinates stay the same for any
// size: at size 48 the scale is 0.5 and the centre (48, 48) lands on pixel 24.
Image Coin(int size) {
    // The currency is gears: a gold gear with a bright face and a sparkle.
    Image img(size, size);
    Painter p(img);
    float s = float(size) / 96.f;
    p.Scale(s, s);
    Pt c{48, 48};
    ToonShape(p, art::GearPath(c, 9, 42, 33, 11, 10), pal::kToneGold, 0.95f);
    p.Stroke(Path().AddCircle(c, 23), 3.5f, pal::kGoldShade);
    Glint(p, {34, 28}, 6);
    p.Fill(Path().AddStar({66, 24}, 4, 9, 2.5f), pal::kWhite);
    return img;
}

// The same scheme as Coin on a 128-unit grid, with the ring and glint enlarged to suit and no star
// sparkle.
Image GearIcon(int size) {
    Image img(size, size);
    Painter p(img);
    float s = float(size) / 128.f;
    p.Scale(s, s);
    Pt c{64, 64};
    ToonShape(p, art::GearPath(c, 8, 56, 44, 17, 11), pal::kToneGold, 1.1f);
    p.Stroke(Path().AddCircle(c, 31), 4, pal::kGoldShade);
    Glint(p, {44, 36}, 7);
    return img;
}

// An oil drum on a 128-unit grid. The order matters: body, bands, cap, then the drop emblem, which
// overlaps the lower band and must be painted after it.
Image OilIcon(int size) {
    Image img(size, size);
    Painter p(img);
    float s = float(size) / 128.f;
    p.Scale(s, s);
    const pal::Tone drum = pal::kToneBlue;
    Path body = RoundedPolygon({{26, 16, 12}, {102, 16, 12}, {102, 116, 12}, {26, 116, 12}});
    ToonShape(p, body, drum, 1.1f);
    for (float y : {42.f, 90.f}) {
        // The band rectangles run from x 20 to 110, wider than the drum's 26 to 102, and the clip
        // trims them to its outline. Restore ends the clip before the cap, which sticks out above
        // the body.
        p.Save();
        p.ClipTo(body);
        p.FillRect(20, y - 5, 90, 10, pal::kBlueShade);
        p.FillRect(20, y - 5, 90, 3, pal::kBlueLight);
        p.Restore();
    }
    p.FillRoundedRect(40, 8, 20, 10, 3, pal::kInk);
    // Oil drop emblem.
    Path drop;
    // Starts and ends at the tip (64, 46), with the two sides mirrored about x = 64. A change to
    // one side needs its mirror on the other.
    drop.MoveTo({64, 46});
    drop.CubicTo({72, 58}, {80, 66}, {80, 75});
    drop.CubicTo({80, 84}, {73, 91}, {64, 91});
    drop.CubicTo({55, 91}, {48, 84}, {48, 75});
    drop.CubicTo({48, 66}, {56, 58}, {64, 46});
    drop.Close();
    // The stroke goes first so the ink fill covers the part inside the drop and leaves a white rim
    // around it.
    p.Stroke(drop, 6, pal::kWhite);
    p.Fill(drop, pal::kInk);
    p.FillEllipse({58, 76}, 4, 6, pal::kWhite.WithAlpha(170));
    return img;
}

// A flag on a pole; `cloth` paints the cloth inside the given outline.
Image Flag(const std::function<void(Painter&, const Path&)>& cloth, bool pennant) {
    // The pole runs from x 24 to 36, so its centre is 30, the footX the flag jobs pass to
    // TrackFoot. Move the pole and those calls must change too.
    Image img(200, 320);
    Painter p(img);
    // Pole with a ball on top and a foot stone.
    ToonShape(p, RoundedPolygon({{24, 26, 4}, {36, 26, 4}, {36, 306, 2}, {24, 306, 2}}),
              pal::kToneSteel, art::Toon{3.5f, 0, 2, pal::kInk});
    ToonShape(p, Path().AddCircle({30, 22}, 11), pal::kToneGold, 0.8f);
    // Painted over the pole: the stone starts at y 300 and the pole ends at 306, so the pole's end
    // is hidden.
    ToonShape(p, RoundedPolygon({{8, 300, 6}, {52, 300, 6}, {56, 318, 3}, {4, 318, 3}}),
              pal::kToneGrey, 0.7f);
    Path outline;
    // Both outlines start at x 36, the pole's right edge. The pennant narrows to a point at (186,
    // 82), while the other keeps nearly its full height out to x 190.
    if (pennant) {
        outline.MoveTo({36, 36});
        outline.CubicTo({90, 44}, {140, 62}, {186, 82});
        outline.CubicTo({140, 104}, {90, 118}, {36, 128});
        outline.Close();
    } else {
        outline.MoveTo({36, 36});
        outline.CubicTo({80, 24}, {130, 52}, {190, 38});
        outline.LineTo({190, 136});
        outline.CubicTo({130, 150}, {80, 122}, {36, 134});
        outline.Close();
    }
    // The ink edge is laid down before the cloth, which then covers its inner part. The cloth
    // callback therefore has to fill the whole outline, or the edge shows through as a thick line.
    p.Stroke(Path(outline), 8, pal::kInk);
    // No clip is set here. A callback that paints beyond the outline has to set its own, as the
    // chequered one does.
    cloth(p, outline);
    return img;
}

// Built from back to front: box and its ribbon, lid and its ribbon, then the bow. The lid is 8 px
// wider than the box on each side and overlaps its top by 10 px, hiding the seam.
Image GiftBox() {
    Image img(160, 160);
    Painter p(img);
    Path box = RoundedPolygon({{22, 62, 8}, {138, 62, 8}, {138, 148, 8}, {22, 148, 8}});
    Path lid = RoundedPolygon({{14, 44, 8}, {146, 44, 8}, {146, 72, 6}, {14, 72, 6}});
    ToonShape(p, box, pal::kToneRed, 1.0f);
    p.Save();
    p.ClipTo(box);
    // Runs from y 60 to 150, past the box's 62 to 148, and relies on the clip to end at the box.
    // The lid's ribbon is 28 px wide against 24 here, both centred on x 80.
    p.FillRect(68, 60, 24, 90, pal::kYellow);
    p.FillRect(68, 60, 6, 90, pal::kYellowLight);
    p.Restore();
    ToonShape(p, lid, pal::kToneRed, 0.9f);
    p.Save();
    p.ClipTo(lid);
    p.FillRect(66, 40, 28, 40, pal::kYellow);
    p.Restore();
    // Bow: two loops and a knot.
    Path loops;
    // Two closed loops in one path, mirrored about x 80 and meeting at (80, 44), where the round
    // knot later covers the joint.
    loops.MoveTo({80, 44});
    loops.CubicTo({60, 6}, {28, 18}, {42, 40});
    loops.CubicTo({50, 50}, {70, 46}, {80, 44});
    loops.Close();
    loops.MoveTo({80, 44});
    loops.CubicTo({100, 6}, {132, 18}, {118, 40});
    loops.CubicTo({110, 50}, {90, 46}, {80, 44});
    loops.Close();
    ToonShape(p, loops, pal::kToneYellow, 0.8f);
    ToonShape(p, Path().AddCircle({80, 42}, 10), pal::kToneYellow, 0.8f);
    p.FillEllipse({40, 86}, 7, 12, pal::kWhite.WithAlpha(120));
    return img;
}

Image BoostBadge() {
    Image img(128, 128);
    Painter p(img);
    Pt c{64, 64};
    // The glow fades to nothing at radius 62, inside the 64 px half width, so the picture's square
    // edge never shows.
    p.FillCircle(c, 62,
                 Brush::Radial(c, 62, pal::kYellow.WithAlpha(140), pal::kYellow.WithAlpha(0)));
    ToonShape(p, Path().AddCircle(c, 46), pal::kToneOrange, 1.0f);
    // The gradient is centred up and left of the badge, which puts the bright spot off centre and
    // makes the disc look domed.
    p.FillCircle(c, 36, Brush::Radial({56, 54}, 44, pal::kOrangeLight, pal::kOrange));
    Path bolt = art::BoltPath(c, 46, 62);
    p.Stroke(Path(bolt), 8, pal::kInk);
    ToonShape(p, bolt, pal::Tone{pal::kYellowLight, pal::kYellow, pal::kWhite},
              art::Toon{0, 5, 3, pal::kInk});
    return img;
}

Image Crate() {
    Image img(140, 140);
    Painter p(img);
    const pal::Tone wood = pal::kToneBrown;
    const pal::Tone plank{pal::kBrownLight, pal::kBrown, Rgba::Hex(0xE0B088)};
    Path box = RoundedPolygon({{10, 10, 8}, {130, 10, 8}, {130, 130, 8}, {10, 130, 8}});
    ToonShape(p, box, wood, 1.0f);
    p.Save();
    // Limits the planks to the window inside the frame. Planks are 28 px high at steps of 30, so 2
    // px of the box shows between them, and the last ends at 86 + 28 = 114, the window's lower
    // edge.
    p.ClipTo(Path().AddRect(26, 26, 88, 88));
    for (float y : {26.f, 56.f, 86.f}) {
        p.FillRect(26, y, 88, 28, plank.base);
        p.FillRect(26, y + 24, 88, 4, plank.shade);
        p.FillRect(26, y, 88, 3, plank.light);
    }
    p.Restore();
    // Filled after the planks, so the inner rectangle has to act as a hole; a solid square would
    // paint over them.
    Path frame = Path().AddRect(10, 10, 120, 120).AddRect(26, 26, 88, 88, true);
    p.Save();
    // The frame path has square corners; clipping to the box gives it the box's rounded ones.
    p.ClipTo(box);
    p.Fill(frame, wood.base);
    p.Restore();
    p.Stroke(Path().AddRect(26, 26, 88, 88), 3, pal::kInk);
    // Diagonal brace.
    Path brace =
        Path().AddPolygon({{26, 104}, {104, 26}, {114, 26}, {114, 36}, {36, 114}, {26, 114}});
    p.Stroke(Path(brace), 6, pal::kInk);
    ToonShape(p, brace, wood, art::Toon{0, 4, 2, pal::kInk});
    // Nails sit in the middle of the 16 px frame: it spans 10 to 26 and 114 to 130, hence 18 and
    // 122.
    for (Pt n : {Pt{18, 18}, Pt{122, 18}, Pt{18, 122}, Pt{122, 122}})
        p.FillCircle(n, 3.5f, pal::kInk);
    return img;
}

// Builds a boulder from seeded random points, so the variant number fixes its shape. The order of
// the rnd calls is part of that shape: adding or moving one changes the existing rocks.
Image Rock(int variant) {
    const int w = 150, h = 120;
    Image img(w, h);
    Painter p(img);
    art::Scatter rnd(uint32_t(variant * 13 + 5));
    std::vector<Corner> pts;
    // Gives 7, 8, 9 and 7 arch points for variants 0 to 3. Variants 0 and 3 still differ because
    // their seeds are 5 and 44.
    int n = 7 + variant % 3;
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the first point at the far left and the last at the far right.
        // The sine is negative in between, which is upward here: at the top y is at least 108 - 92
        // * 0.95, about 21, so the rock stays in the picture.
        float a = kPi + kPi * float(i) / float(n - 1);  // upper half, left to right
        float rx = 64 * rnd.Next(0.8f, 1.0f), ry = 92 * rnd.Next(0.65f, 1.0f);
        pts.push_back({75 + rx * std::cos(a), 108 + ry * std::sin(a) * 0.95f, rnd.Next(10, 22)});
    }
    // The right foot comes before the left because the arch ended on the right; swapped, the
    // outline would cross itself.
    pts.push_back({140, 112, 8});
    pts.push_back({10, 112, 8});
    Path rock = RoundedPolygon(pts);
    ToonShape(p, rock, pal::kToneGrey, art::Toon{4, 14, 5, pal::kInk});
    p.Save();
    // The crack and highlight have fixed positions while the outline varies, so the clip cuts off
    // what would fall outside a low rock.
    p.ClipTo(rock);
    p.Stroke(Path().MoveTo({60, 40}).LineTo({72, 64}).LineTo({64, 84}), 3, pal::kGreyDark);
    p.FillEllipse({52, 50}, 10, 6, pal::kGreyLight);
    p.Restore();
    return img;
}

// Both badges share the disc and cream face; slow picks the purple rim with an hourglass,
// otherwise a green rim with a clock.
Image ZoneBadge(bool slow) {
    Image img(128, 128);
    Painter p(img);
    Pt c{64, 64};
    ToonShape(p, Path().AddCircle(c, 54), slow ? pal::kTonePurple : pal::kToneGreen, 1.1f);
    p.FillCircle(c, 42, pal::kCream);
    p.Stroke(Path().AddCircle(c, 42), 4, pal::kInk);
    if (slow) {
        // Hourglass.
        Path glass;
        glass.MoveTo({44, 32}).LineTo({84, 32}).CubicTo({84, 52}, {68, 58}, {68, 64});
        glass.CubicTo({68, 70}, {84, 76}, {84, 96}).LineTo({44, 96});
        glass.CubicTo({44, 76}, {60, 70}, {60, 64}).CubicTo({60, 58}, {44, 52}, {44, 32}).Close();
        p.Stroke(Path(glass), 5, pal::kInk);
        p.Fill(glass, pal::kGlass);
        p.Save();
        // The sand is two plain triangles; the clip trims them to the curved glass.
        p.ClipTo(glass);
        p.Polygon({{44, 96}, {84, 96}, {64, 76}}, pal::kYellowShade);
        p.Polygon({{50, 44}, {78, 44}, {64, 60}}, pal::kYellowShade);
        p.Restore();
        // The end caps come last so they cover the glass's flat ends at y 32 and 96.
        p.FillRoundedRect(38, 26, 52, 8, 3, pal::kBrown);
        p.FillRoundedRect(38, 94, 52, 8, 3, pal::kBrown);
    } else {
        // Clock face.
        for (int i = 0; i < 12; ++i) {
            // Tick 0 points right and the angle grows clockwise because y is down. Multiples of 3
            // fall on the quarter hours and get a longer, thicker mark, 7 units against 3.
            float a = 2 * kPi * float(i) / 12.f;
            Pt d{std::cos(a), std::sin(a)};
            p.Line(c + d * 32.f, c + d * (i % 3 == 0 ? 25.f : 29.f), i % 3 == 0 ? 4.5f : 3.f,
                   pal::kInk);
        }
        p.Line(c, {64, 38}, 6, pal::kInk);
        p.Line(c, {84, 70}, 5, pal::kGreenShade);
        p.FillCircle(c, 5, pal::kInk);
    }
    return img;
}

// Paints the post without its lamps, which are pictures of their own placed by
// MakeStartLightsLayout. The box is painted after the pole and reaches 12 px below the pole's top,
// so the joint is covered.
Image LightsHousing() {
    Image img(kPostW, kPostH);
    Painter p(img);
    ToonShape(p,
              RoundedPolygon(
                  {{55, 280, 3}, {73, 280, 3}, {73, kPostH - 16.f, 2}, {55, kPostH - 16.f, 2}}),
              pal::kToneSteel, art::Toon{3.5f, 0, 2, pal::kInk});
    ToonShape(p,
              RoundedPolygon({{36, kPostH - 18.f, 6},
                              {92, kPostH - 18.f, 6},
                              {96, kPostH - 2.f, 3},
                              {32, kPostH - 2.f, 3}}),
              pal::kToneGrey, 0.7f);
    const pal::Tone box{pal::kInkSoft, pal::kInk, pal::kGreyDark};
    ToonShape(p, RoundedPolygon({{14, 8, 22}, {114, 8, 22}, {114, 292, 22}, {14, 292, 22}}), box,
              1.0f);
    for (float y : kLampY) {
        // Visor over each lamp, and the dark socket the lamp picture sits in.
        p.Fill(Path().ArcTo({64, y}, kLampR + 8, 180, 360).Close(), pal::kInk);
        p.FillCircle({64, y}, kLampR + 2, pal::kInk);
    }
    return img;
}

// A lit lamp gets a halo that ends 1 px inside the picture's edge. Lit and unlit lamps share size
// and centre, so one can replace the other in a socket without shifting.
Image Lamp(Rgba color, bool lit) {
    Image img(96, 96);
    Painter p(img);
    Pt c{48, 48};
    if (lit) p.FillCircle(c, 47, Brush::Radial(c, 47, color.WithAlpha(170), color.WithAlpha(0)));
    // An unlit lamp takes this fixed dark colour and ignores the color argument.
    Rgba core = lit ? color : Rgba::Hex(0x3C4058);
    p.FillCircle(
        c, kLampR,
        Brush::Radial({42, 40}, kLampR * 1.3f, lit ? core.Shade(0.55f) : core.Shade(0.15f), core));
    p.Stroke(Path().AddCircle(c, kLampR), 3, pal::kInk);
    p.FillEllipse({38, 34}, 11, 7, pal::kWhite.WithAlpha(lit ? 220 : 90));
    return img;
}

// The colour's own alpha sets the density at the centre. The last stop has alpha 0 at the full
// radius, so the disc has no hard edge.
Image Puff(Rgba color, int size) {
    Image img(size, size);
    Painter p(img);
    float r = size * 0.5f;
    Pt c{r, r};
    p.FillCircle(
        c, r,
        Brush::Radial(c, r, {{0, color}, {0.55f, color.Faded(0.8f)}, {1, color.WithAlpha(0)}}));
    return img;
}

// A thin streak across the middle, faint at its ends: speed lines drawn as particles.
Image Streak() {
    Image img(64, 64);
    Painter p(img);
    const Rgba c = pal::kWhite;
    // The peak is at 35% of the length, so the streak rises over about 22 px on the left and fades
    // over about 42 px on the right; it has a direction.
    p.FillRect(0, 29.f, 64, 6,
               Brush::Linear({0, 32}, {64, 32},
                             {{0, c.WithAlpha(0)}, {0.35f, c.WithAlpha(255)}, {1, c.WithAlpha(0)}}));
    return img;
}

Image Spark() {
    Image img(48, 48);
    Painter p(img);
    p.FillCircle(
        {24, 24}, 23,
        Brush::Radial({24, 24}, 23, pal::kYellow.WithAlpha(150), pal::kYellow.WithAlpha(0)));
    p.Fill(Path().AddStar({24, 24}, 4, 20, 5), pal::kYellowLight);
    p.FillCircle({24, 24}, 5, pal::kWhite);
    return img;
}

Image Splinter() {
    Image img(64, 24);
    Painter p(img);
    ToonShape(p, Path().AddPolygon({{4, 8}, {58, 4}, {60, 14}, {6, 19}}), pal::kToneBrown, 0.6f);
    return img;
}

Image StarFx() {
    Image img(64, 64);
    Painter p(img);
    ToonShape(p, Path().AddStar({32, 33}, 5, 28, 12), pal::kToneYellow, 0.7f);
    return img;
}

}  // namespace

// Turns picture rows, y down from the top, into units upward from the post's foot: (440 - 58) /
// 200 = 1.91, then 1.45 and 0.99. x is 0 because the sockets lie at x 64, the same as the
// housing's pivot kPostW / 2.
StartLightsLayout MakeStartLightsLayout() {
    StartLightsLayout l;
    for (int i = 0; i < 3; ++i)
        l.lamps[i] = {0.f, (float(kPostH) - kLampY[i]) / kTrackPixelsPerUnit};
    return l;
}

std::vector<ArtJob> PickupArtJobs() {
    // Makes a cloth painter for Flag in one colour. The colour is captured by value, and the jobs
    // copy solid itself, because they run after this function has returned.
    auto solid = [](Rgba c) {
        return [c](Painter& p, const Path& cloth) {
            art::ToonShape(p, cloth, {c, c.Shade(-0.2f), c.Shade(0.3f)},
                           art::Toon{0, 10, 4, pal::kInk});
        };
    };
    return {
        {"coin", [] { return Track(Coin(96)); }},
        {"gear_icon", [] { return Centred(GearIcon(128)); }},
        {"oil_icon", [] { return Centred(OilIcon(128)); }},
        {"checkpoint", [solid] { return TrackFoot(Flag(solid(pal::kBlue), true), 30); }},
        {"checkpoint_passed", [solid] { return TrackFoot(Flag(solid(pal::kGreen), true), 30); }},
        {"finish_flag",
         [] {
             return TrackFoot(Flag(
                                  [](Painter& p, const Path& cloth) {
                                      // White goes over the whole cloth first, so the loop needs
                                      // to paint just the ink squares.
                                      p.Fill(cloth, pal::kWhite);
                                      p.Save();
                                      p.ClipTo(cloth);
                                      // Chequers bent with the cloth's wave.
                                      for (int i = 0; i < 7; ++i)
                                          for (int j = 0; j < 5; ++j) {
                                              if ((i + j) % 2) continue;
                                              // Seven columns of 22 px run from x 36 to 190, the
                                              // cloth's width. A column moves up or down as one
                                              // piece, by 0 for i = 0 and about 4.7 px down for i
                                              // = 1, so its squares stay stacked.
                                              float x = 36 + i * 22.f,
                                                    w = std::sin(float(i) * 0.9f) * 6;
                                              p.Polygon({{x, 26 + j * 22.f + w},
                                                         {x + 22, 26 + j * 22.f + w},
                                                         {x + 22, 48 + j * 22.f + w},
                                                         {x, 48 + j * 22.f + w}},
                                                        pal::kInk);
                                          }
                                      // A faint shadow along the lower hem, still under the clip
                                      // so it follows the cloth's edge.
                                      p.FillRect(30, 120, 170, 30, pal::kInk.WithAlpha(40));
                                      p.Restore();
                                  },
                                  false),
                              30);
         }},
        {"prize_node", [] { return Track(GiftBox()); }},
        {"boost", [] { return Track(BoostBadge()); }},
        {"crate", [] { return Track(Crate()); }},
        {"rock0", [] { return Track(Rock(0)); }},
        {"rock1", [] { return Track(Rock(1)); }},
        {"rock2", [] { return Track(Rock(2)); }},
        {"rock3", [] { return Track(Rock(3)); }},
        {"zone_slow", [] { return Track(ZoneBadge(true)); }},
        {"zone_normal", [] { return Track(ZoneBadge(false)); }},
        {"lights/housing", [] { return TrackFoot(LightsHousing(), kPostW / 2.f); }},
        {"lights/off", [] { return Track(Lamp(Rgba::Hex(0x3C4058), false)); }},
        {"lights/red", [] { return Track(Lamp(pal::kRed, true)); }},
        {"lights/green", [] { return Track(Lamp(pal::kGreen, true)); }},
        {"fx/smoke", [] { return Track(Puff(pal::kWhite.WithAlpha(220), 64)); }},
        {"fx/dust", [] { return Track(Puff(pal::kBrownLight.WithAlpha(200), 64)); }},
        {"fx/spark", [] { return Track(Spark()); }},
        {"fx/streak", [] { return Track(Streak()); }},
        {"fx/splinter", [] { return Track(Splinter()); }},
        {"fx/star", [] { return Track(StarFx()); }},
    };
}

}  // namespace dw
