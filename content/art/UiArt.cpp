/*
 * Paints the interface pictures in code and pairs them with the names they are requested by.
 * UiArtJobs() only builds a list of names and lambdas, and the painting happens when a job is
 * called. A job runs one of the painters below, which draws back to front on a fresh Image, and
 * then wraps the result with Sliced() if it is to be stretched as a nine-slice or with Centred()
 * if it is used whole. RaisedFace(), Soft() and GlyphPicture() are shared building blocks, so a
 * change there alters many pictures at once. PaintAppIcon() is also callable directly, for icons
 * at other sizes.
 */
#include "content/art/UiArt.h"

#include <cmath>
#include <map>
#include <string>

#include "content/art/ArtKit.h"
#include "content/art/CarArt.h"
#include "content/art/IconArt.h"

namespace dw {
namespace {

using art::RoundedPolygon;
using art::ToonShape;

constexpr float kPi = 3.14159265358979f;
// Visible outline width. Strokes are made twice this wide and the fill painted afterwards hides
// the inner half, so 5 px remain outside the shape; canvases need that much room around a face.
constexpr float kOutline = 5.f;
constexpr float kLip = 10.f;  // height of a button's raised edge below its face

// The strings become part of the picture names in UiArtJobs(), so renaming one renames four
// pictures. The list is static because callers receive a reference to it.
const std::vector<std::pair<std::string, pal::Tone>>& ButtonColours() {
    static const std::vector<std::pair<std::string, pal::Tone>> colours = {
        {"green", pal::kToneGreen}, {"blue", pal::kToneBlue},     {"orange", pal::kToneOrange},
        {"red", pal::kToneRed},     {"purple", pal::kTonePurple}, {"yellow", pal::kToneYellow},
        {"teal", pal::kToneTeal},
    };
    return colours;
}

// Shared by the disabled button and the unselected tab, so both look equally inactive.
pal::Tone DisabledTone() {
    return {pal::kGreyLight, pal::kGrey, pal::kWhite};
}

// The insets are in pixels of the painted picture, so they have to be revisited when a painter's
// canvas, corner radius or shadow changes.
ArtEntry Sliced(Image img, Insets border) {
    ArtEntry e = Centred(std::move(img));
    e.border = border;
    return e;
}

// Call this once the shape is complete, since the shadow is made from the image as it stands. Drop
// and blur are plain pixels and do not follow a painter's scale.
Image Soft(const Image& img, int drop = 6, int blur = 4) {
    return art::WithShadow(img, 0, drop, blur, pal::kShadow);
}

// A raised face over its lip: `face` is the face outline at rest; pressed faces sit lower.
void RaisedFace(Painter& p, const Path& face, const pal::Tone& tone, bool pressed, bool gloss,
                float glossTop, float glossHeight) {
    // A pressed face moves down 10 - 3 = 7 px, which leaves 3 px of the lip showing. The lip
    // itself stays put, so the button's foot does not move between the two states.
    const float sink = pressed ? kLip - 3 : 0;
    p.Save();
    p.Translate(0, kLip);
    // Path(face) makes a copy, because Close() would otherwise have to change the caller's const
    // outline. The lip is drawn before the face so that the face covers all but its lower rim.
    p.Stroke(Path(face).Close(), kOutline * 2, pal::kInk);
    p.Fill(face, tone.shade.Shade(-0.15f));
    p.Restore();
    p.Save();
    p.Translate(0, sink);
    p.Stroke(Path(face).Close(), kOutline * 2, pal::kInk);
    ToonShape(p, face, pressed ? pal::Tone{tone.base.Shade(-0.08f), tone.shade, tone.base} : tone,
              art::Toon{0, 5, 4, pal::kInk});
    // The gloss band is far wider than any face here and relies on the clip to cut it to shape. It
    // is drawn inside the sunk transform, so it moves down with a pressed face.
    if (gloss) {
        p.ClipTo(face);
        p.Fill(Path().AddRoundedRect(0, glossTop, 4000, glossHeight, glossHeight / 2),
               pal::kWhite.WithAlpha(pressed ? 30 : 55));
    }
    p.Restore();
}

Image Button(const pal::Tone& tone, bool pressed, bool disabled) {
    Image img(192, 128);
    Painter p(img);
    Path face = Path().AddRoundedRect(10, 8, 172, 96, 30);
    // Disabled wins over the other two arguments: the tone is replaced, the face stays at rest and
    // the gloss is left out.
    RaisedFace(p, face, disabled ? DisabledTone() : tone, pressed && !disabled, !disabled, 16, 30);
    return Soft(img);
}

// Designed on a 128 grid. The face centre (64, 56) lands at (80, 70) for size 160, and the callers
// that add a symbol place it by that point.
Image RoundBase(const pal::Tone& tone, bool pressed, int size = 128) {
    Image img(size, size);
    Painter p(img);
    float s = size / 128.f;
    p.Scale(s, s);
    Path face = Path().AddCircle({64, 56}, 50);
    RaisedFace(p, face, tone, pressed, true, 14, 30);
    return Soft(img, 5, 3);
}

// The glyph in white with a soft dark drop under it, scaled into `size` pixels.
Image GlyphPicture(const std::string& name, int size) {
    // The 96 unit glyph grid is scaled while painting, not resampled afterwards. The dark copy
    // goes down first, offset by size / 32 but at least 2 px: 3 px at size 96, 2 px at 72 or 64.
    Image glyph(size, size);
    Painter p(glyph);
    p.Scale(size / 96.f, size / 96.f);
    art::PaintGlyph(p, name, pal::kWhite);
    Image out(size, size);
    out.Draw(glyph.Silhouette(pal::kInk.WithAlpha(110)), 0, std::max(2, size / 32));
    out.Draw(glyph, 0, 0);
    return out;
}

// Which colour each round icon button has.
const pal::Tone& GlyphTone(const std::string& glyph) {
    // Static because the function returns a reference into it. Glyphs without an entry get blue,
    // so a new glyph works before a colour is chosen for it.
    static const std::map<std::string, pal::Tone> tones = {
        {"close", pal::kToneRed},     {"check", pal::kToneGreen},   {"play", pal::kToneGreen},
        {"next", pal::kToneGreen},    {"retry", pal::kToneOrange},  {"home", pal::kToneBlue},
        {"shop", pal::kToneOrange},   {"gift", pal::kToneRed},      {"video", pal::kTonePurple},
        {"wheel", pal::kTonePurple},  {"calendar", pal::kToneTeal}, {"lock", pal::kToneYellow},
        {"trophy", pal::kToneYellow}, {"star", pal::kToneYellow},   {"plus", pal::kToneGreen},
    };
    auto it = tones.find(glyph);
    return it == tones.end() ? pal::kToneBlue : it->second;
}

Image IconButton(const std::string& glyph) {
    Image img = RoundBase(GlyphTone(glyph), false);
    // A 72 px glyph at (28, 20) has its centre at (64, 56), exactly the centre of the round face
    // rather than of the canvas, which also holds the lip and shadow.
    img.Draw(GlyphPicture(glyph, 72), 28, 20);
    return img;
}

Image Panel(bool dark) {
    Image img(256, 256);
    Painter p(img);
    Path body = Path().AddRoundedRect(10, 8, 236, 230, 40);
    // The dark panel returns early with a thin light line just inside its edge, and gets neither
    // ink outline nor drop shadow.
    if (dark) {
        p.Fill(body, Rgba::Hex(0x1E2240, 225));
        p.Stroke(Path().AddRoundedRect(14, 12, 228, 222, 36), 4, pal::kWhite.WithAlpha(60));
        return img;
    }
    p.Stroke(Path(body), kOutline * 2, pal::kInk);
    p.Fill(body, pal::kCream);
    p.Save();
    p.ClipTo(body);
    // Shades the panel's foot: the shape reaches down to y = 260, but the clip ends it at the
    // body's edge, y = 238.
    p.Fill(Path().AddRoundedRect(10, 200, 236, 60, 40), pal::kCreamShade);
    p.Restore();
    p.Stroke(Path().AddRoundedRect(22, 20, 212, 200, 30), 3, pal::kCreamShade);
    return Soft(img, 8, 6);
}

Image PanelInset() {
    Image img(128, 128);
    Painter p(img);
    Path well = Path().AddRoundedRect(4, 4, 120, 120, 24);
    p.Fill(well, pal::kCreamShade);
    p.Save();
    p.ClipTo(well);
    // This outline starts 6 px below the well's top and ends at y = 150, outside the clip at 124.
    // Only its top and sides show, which reads as a shadow cast into a hollow.
    p.Stroke(Path().AddRoundedRect(4, 10, 120, 140, 24), 8, pal::kInk.WithAlpha(30));
    p.Restore();
    return img;
}

Image Banner() {
    Image img(512, 128);
    Painter p(img);
    Path body = Path().AddRoundedRect(8, 6, 496, 104, 28);
    p.Stroke(Path(body), kOutline * 2, pal::kInk);
    p.Fill(body, pal::kWhite);
    p.Save();
    p.ClipTo(body);
    // The coloured stripe ends at x = 34, inside the 48 px side inset given in UiArtJobs(), so it
    // keeps its width when the banner is stretched.
    p.FillRect(8, 6, 26, 104, pal::kBlue);
    p.FillRect(8, 90, 496, 20, pal::kGreyLight);
    p.Restore();
    return Soft(img, 6, 5);
}

Image Tab(bool on) {
    Image img(160, 96);
    Painter p(img);
    // The third number of a corner is its radius: round at the top, square at the bottom. The
    // outline there runs to the canvas edge, and no shadow is added.
    Path face = RoundedPolygon({{8, 8, 24}, {152, 8, 24}, {152, 92, 0}, {8, 92, 0}});
    pal::Tone t = on ? pal::kToneBlue : DisabledTone();
    p.Stroke(Path(face), kOutline * 2, pal::kInk);
    ToonShape(p, face, t, art::Toon{0, 0, 5, pal::kInk});
    return img;
}

Image SliderTrack() {
    Image img(256, 48);
    Painter p(img);
    Path pill = Path().AddRoundedRect(4, 6, 248, 36, 18);
    // A stroke of 8 adds 4 px around the pill, which makes it exactly 256 px wide; a thicker one
    // would be cut off at the ends.
    p.Stroke(Path(pill), 8, pal::kInk);
    p.Fill(pill, Rgba::Hex(0x3A3F5C));
    p.Save();
    p.ClipTo(pill);
    // Same hollow effect as in PanelInset(): the lower edge of this outline, at y = 54, is clipped
    // away.
    p.Stroke(Path().AddRoundedRect(4, 10, 248, 44, 18), 6, pal::kInk.WithAlpha(90));
    p.Restore();
    return img;
}

Image SliderFill() {
    Image img(256, 48);
    Painter p(img);
    // Uses the track's canvas size and lies 4 px inside its pill on each side, so the two line up
    // when drawn over each other. It stays near white so that a tint keeps its colour.
    Path pill = Path().AddRoundedRect(8, 10, 240, 28, 14);
    p.Fill(pill, Brush::Linear({0, 10}, {0, 38}, pal::kWhite, Rgba::Hex(0xD5D8E0)));
    p.Save();
    p.ClipTo(pill);
    p.FillRoundedRect(16, 13, 224, 7, 3.5f, pal::kWhite);
    p.Restore();
    return img;
}

Image SliderHandle() {
    Image img(80, 80);
    Painter p(img);
    ToonShape(p, Path().AddCircle({40, 38}, 30), {pal::kWhite, pal::kGreyLight, pal::kWhite}, 1.1f);
    p.FillCircle({40, 38}, 11, pal::kBlue);
    return Soft(img, 4, 3);
}

Image Checkbox(bool on) {
    Image img(96, 96);
    Painter p(img);
    Path box = Path().AddRoundedRect(10, 8, 76, 76, 18);
    ToonShape(p, box, on ? pal::kToneGreen : pal::Tone{pal::kCream, pal::kCreamShade, pal::kWhite},
              1.1f);
    if (on) {
        Image g = GlyphPicture("check", 64);
        // Both states share the same box and canvas, so switching pictures only changes the colour
        // and the tick.
        img.Draw(g, 16, 12);
    }
    return img;
}

Image Star(bool filled) {
    Image img(96, 96);
    Painter p(img);
    // The centre is at y = 52 because a five-pointed star standing on two points reaches 42 up but
    // only about 34 down. It thus spans y = 10 to 86, with equal margins.
    Path star = Path().AddStar({48, 52}, 5, 42, 19);
    if (filled)
        ToonShape(p, star, pal::kToneYellow, 1.1f);
    else
        ToonShape(p, star, {pal::kGreyLight, pal::kGrey, pal::kWhite}, 1.1f);
    return img;
}

Image JoystickBase() {
    Image img(256, 256);
    Painter p(img);
    Pt c{128, 128};
    p.FillCircle(c, 120, pal::kInk.WithAlpha(110));
    p.Stroke(Path().AddCircle(c, 116), 8, pal::kWhite.WithAlpha(170));
    p.Stroke(Path().AddCircle(c, 64), 4, pal::kWhite.WithAlpha(70));
    // One arrowhead is defined to the right of the origin, between the two rings, and turned by 0,
    // 90, 180 and 270 degrees about the centre. Save and Restore keep the turns from adding up.
    for (int i = 0; i < 4; ++i) {
        p.Save();
        p.Translate(c.x, c.y);
        p.Rotate(90.f * float(i));
        p.Fill(RoundedPolygon({{94, -16, 3}, {108, 0, 3}, {94, 16, 3}}),
               pal::kWhite.WithAlpha(190));
        p.Restore();
    }
    return img;
}

Image JoystickKnob() {
    Image img(128, 128);
    Painter p(img);
    Pt c{64, 62};
    ToonShape(p, Path().AddCircle(c, 52), pal::kToneBlue, 1.2f);
    // The gradient's centre lies up and to the left of the knob's, matching the highlight below,
    // so the cap looks domed.
    p.FillCircle(c, 34, Brush::Radial({54, 50}, 40, pal::kBlueLight, pal::kBlue));
    p.FillEllipse({48, 40}, 14, 8, pal::kWhite.WithAlpha(150));
    return Soft(img, 5, 4);
}

Image Pedal(const pal::Tone& tone) {
    Image img(160, 192);
    Painter p(img);
    Path pedal = RoundedPolygon({{24, 10, 26}, {136, 10, 26}, {146, 170, 20}, {14, 170, 20}});
    ToonShape(p, pedal, tone, 1.2f);
    p.Save();
    p.ClipTo(pedal);
    // Five ribs start at y = 30, 56, 82, 108 and 134; the last ends at 145, well above the pedal's
    // foot at 170.
    for (int i = 0; i < 5; ++i) p.FillRoundedRect(36, 30 + i * 26.f, 88, 11, 5.5f, tone.shade);
    p.Restore();
    return Soft(img, 6, 4);
}

Image RotateButton(bool left) {
    Image img = RoundBase(pal::kToneTeal, false, 160);
    Image glyph(96, 96);
    Painter p(glyph);
    p.Stroke(Path().ArcTo({48, 52}, 28, 200, 340), 12, pal::kWhite);
    float tipAngle = 340.f * kPi / 180.f;
    // Recomputes the arc's end from the same centre, radius and angle, giving about (74, 42), so
    // the arrowhead sits on the line's end. Change these together with the arc.
    Pt tip{48 + 28 * std::cos(tipAngle), 52 + 28 * std::sin(tipAngle)};
    p.Fill(
        RoundedPolygon(
            {{tip.x + 16, tip.y + 6, 3}, {tip.x - 6, tip.y + 18, 3}, {tip.x - 2, tip.y - 12, 3}}),
        pal::kWhite);
    // Only the right-hand arrow is drawn; the left one is its mirror image. The arc is centred on
    // x = 48, the middle of the 96 px glyph, so mirroring does not shift it.
    Image g = left ? glyph.FlippedX() : glyph;
    Image out(96, 96);
    out.Draw(g.Silhouette(pal::kInk.WithAlpha(110)), 0, 3);
    out.Draw(g, 0, 0);
    img.Draw(out, 32, 22);
    return img;
}

Image BoostButton() {
    Image img = RoundBase(pal::kToneOrange, false, 160);
    Image bolt(96, 96);
    Painter p(bolt);
    p.Fill(art::BoltPath({48, 48}, 50, 70), pal::kWhite);
    // The silhouette lies 3 px below the bolt and must be drawn first. At (32, 22) the bolt's
    // centre falls on the scaled face centre (80, 70).
    img.Draw(bolt.Silhouette(pal::kInk.WithAlpha(110)), 32, 25);
    img.Draw(bolt, 32, 22);
    return img;
}

}  // namespace

std::vector<ArtJob> UiArtJobs() {
    std::vector<ArtJob> jobs;
    const Insets buttonBorder{40, 40, 40, 48};
    for (const auto& [name, tone] : ButtonColours()) {
        // A plain copy is needed because a structured binding cannot be portably captured by a
        // lambda. Capturing by value also lets the jobs outlive this loop.
        pal::Tone t = tone;
        jobs.push_back({"ui/button_" + name, [t, buttonBorder] {
                            return Sliced(Button(t, false, false), buttonBorder);
                        }});
        jobs.push_back({"ui/button_" + name + "_pressed", [t, buttonBorder] {
                            return Sliced(Button(t, true, false), buttonBorder);
                        }});
        jobs.push_back({"ui/round_" + name, [t] { return Centred(RoundBase(t, false)); }});
        jobs.push_back(
            {"ui/round_" + name + "_pressed", [t] { return Centred(RoundBase(t, true)); }});
    }
    jobs.push_back({"ui/button_disabled", [buttonBorder] {
                        return Sliced(Button(pal::kToneGrey, false, true), buttonBorder);
                    }});
    for (const std::string& g : art::GlyphNames()) {
        jobs.push_back({"icon/" + g, [g] { return Centred(GlyphPicture(g, 96)); }});
        jobs.push_back({"button/" + g, [g] { return Centred(IconButton(g)); }});
    }
    jobs.push_back({"ui/panel", [] { return Sliced(Panel(false), {56, 56, 56, 64}); }});
    jobs.push_back({"ui/panel_dark", [] { return Sliced(Panel(true), {52, 52, 52, 60}); }});
    jobs.push_back({"ui/panel_inset", [] { return Sliced(PanelInset(), {30, 30, 30, 30}); }});
    jobs.push_back({"ui/banner", [] { return Sliced(Banner(), {48, 40, 48, 48}); }});
    jobs.push_back({"ui/tab_on", [] { return Sliced(Tab(true), {34, 34, 34, 8}); }});
    jobs.push_back({"ui/tab_off", [] { return Sliced(Tab(false), {34, 34, 34, 8}); }});
    jobs.push_back({"ui/slider_track", [] { return Sliced(SliderTrack(), {24, 20, 24, 20}); }});
    jobs.push_back({"ui/slider_fill", [] { return Sliced(SliderFill(), {24, 16, 24, 16}); }});
    jobs.push_back({"ui/slider_handle", [] { return Centred(SliderHandle()); }});
    jobs.push_back({"ui/checkbox_on", [] { return Centred(Checkbox(true)); }});
    jobs.push_back({"ui/checkbox_off", [] { return Centred(Checkbox(false)); }});
    jobs.push_back({"ui/star", [] { return Centred(Star(true)); }});
    jobs.push_back({"ui/star_empty", [] { return Centred(Star(false)); }});
    jobs.push_back({"ui/joystick_base", [] { return Centred(JoystickBase()); }});
    jobs.push_back({"ui/joystick_knob", [] { return Centred(JoystickKnob()); }});
    jobs.push_back({"hud/gas", [] { return Centred(Pedal(pal::kToneGreen)); }});
    jobs.push_back({"hud/reverse", [] { return Centred(Pedal(pal::kToneRed)); }});
    jobs.push_back({"hud/rotate_left", [] { return Centred(RotateButton(true)); }});
    jobs.push_back({"hud/rotate_right", [] { return Centred(RotateButton(false)); }});
    jobs.push_back({"hud/boost", [] { return Centred(BoostButton()); }});
    jobs.push_back({"app/icon", [] { return Centred(PaintAppIcon(256)); }});
    return jobs;
}

Image PaintAppIcon(int size) {
    // Drawn on a 256 grid and scaled while painting, so every size is sharp.
    const float k = size / 256.f;
    Image img(size, size);
    Painter p(img);
    p.Scale(k, k);
    Path tile = Path().AddRoundedRect(8, 8, 240, 240, 56);
    p.Fill(tile, Brush::Linear({0, 8}, {0, 248}, Rgba::Hex(0x5AB4F0), Rgba::Hex(0xD8F1FF)));
    p.Save();
    p.ClipTo(tile);
    std::vector<Pt> hill;
    // The hill line waves between y = 180 and 212. The two points added at y = 260 close it below
    // the tile, and the clip trims the rest.
    for (float x = 0; x <= 256; x += 4) hill.push_back({x, 196 - 16 * std::sin(x / 50.f)});
    hill.push_back({256, 260});
    hill.push_back({0, 260});
    p.Fill(Path().AddPolygon(hill), pal::kGreen);
    p.Restore();
    p.Stroke(Path(tile), 8, pal::kInk);
    // Draw() works in real pixels, outside the painter's scale, so the car's measures are
    // multiplied by k here. Its bottom edge lands at 186 on the grid, close to the hill's height
    // of about 187 at the middle.
    Image car = PaintCarPicture(0, 210 * k);
    img.Draw(car, size / 2 - car.width / 2, static_cast<int>(186 * k) - car.height);
    return img;
}

}  // namespace dw
