/*
 * Supplies the tutorial boards and daily challenge pictures as a list of named jobs, each of which
 * paints only when its make function is called. Badges start from one shared round tile and draw
 * an emblem over it, while boards frame pictures fetched by name from the interface's own job
 * list. Coordinates are image pixels with y down. A last step wraps the finished image with its
 * pivot, at the foot for boards and through Centred for the rest.
 */
#include "content/art/ChallengeArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/art/ArtKit.h"
#include "content/art/UiArt.h"

namespace dw {
namespace {

using art::RoundedPolygon;
using art::ToonShape;

constexpr float kPi = 3.14159265358979f;
constexpr int kBadge = 160;

// The interface's own pictures, painted again here so the boards show exactly what the
// player sees on screen.
Image UiPicture(const std::string& name) {
    // Only the job whose name matches is painted, and it is painted afresh on each call.
    for (ArtJob& job : UiArtJobs())
        if (job.name == name) return job.make().image;
    // An unknown name gives a 1 x 1 picture, so Side and Board can still lay out the rest.
    return Image(1, 1);
}

// A round tile in `tone` on which each badge draws its emblem.
Image BadgeBase(const pal::Tone& tone) {
    Image img(kBadge, kBadge);
    Painter p(img);
    // The centre is 2 pixels above the middle, leaving 8 pixels over the tile and 12 under it. The
    // round emblems repeat this point, so they must move with it.
    const Pt c{80, 78};
    ToonShape(p, Path().AddCircle(c, 70), tone, 1.2f);
    p.FillCircle(c, 58, Brush::Radial({64, 56}, 80, tone.light, tone.base));
    return img;
}

Image TyreBadge() {
    Image img = BadgeBase(pal::kToneOrange);
    Painter p(img);
    const Pt c{80, 78};
    p.FillCircle(c, 46, pal::kInk);
    p.FillCircle(c, 40, pal::kRubber);
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * kPi / 6.f;
        // Knobs of radius 5 on a ring of radius 43 reach 48, so they stick out 2 pixels past the
        // ink disc and read as tread.
        const Pt at{c.x + 43 * std::cos(a), c.y + 43 * std::sin(a)};
        p.FillCircle(at, 5, pal::kRubberLight);
    }
    p.FillCircle(c, 20, pal::kSteel);
    p.Stroke(Path().AddCircle(c, 20), 4, pal::kSteelShade);
    p.FillCircle(c, 6, pal::kInk);
    p.FillEllipse({66, 58}, 9, 5, pal::kWhite.WithAlpha(90));
    return img;
}

Image PlatformBadge() {
    Image img = BadgeBase(pal::kToneGreen);
    Painter p(img);
    ToonShape(p, RoundedPolygon({{26, 100, 5}, {70, 100, 5}, {70, 116, 5}, {26, 116, 5}}),
              pal::kToneBrown, 0.6f);
    ToonShape(p, RoundedPolygon({{92, 72, 5}, {136, 72, 5}, {136, 88, 5}, {92, 88, 5}}),
              pal::kToneBrown, 0.6f);
    // The leap between them.
    for (int i = 0; i < 6; ++i) {
        // The half step keeps the dots off both ends of the leap. The sine lifts the middle and 16
        // * t climbs toward the higher platform: i = 0 lands at about (59, 77) and i = 5 at about
        // (111, 63).
        const float t = (float(i) + 0.5f) / 6.f;
        const Pt at{54 + 62 * t, 92 - 54 * std::sin(t * kPi) - 16 * t};
        p.FillCircle(at, 4.5f, pal::kWhite);
    }
    p.Fill(RoundedPolygon({{112, 56, 2}, {126, 70, 2}, {106, 70, 2}}), pal::kWhite);
    return img;
}

Image IceBadge() {
    Image img = BadgeBase(pal::kToneBlue);
    Painter p(img);
    const Pt c{80, 78};
    for (int i = 0; i < 6; ++i) {
        // Each arm is drawn pointing up from the origin and then turned. Without the Save and
        // Restore pair the turns would add up instead of being 0, 60, 120 degrees and so on.
        p.Save();
        p.Translate(c.x, c.y);
        p.Rotate(60.f * float(i));
        p.Line({0, 0}, {0, -44}, 8, pal::kWhite);
        p.Line({0, -28}, {-12, -40}, 6, pal::kWhite);
        p.Line({0, -28}, {12, -40}, 6, pal::kWhite);
        p.Restore();
    }
    p.FillCircle(c, 9, pal::kGlass);
    return img;
}

Image SpinnerBadge() {
    Image img = BadgeBase(pal::kTonePurple);
    Painter p(img);
    const Pt c{80, 78};
    p.Save();
    p.Translate(c.x, c.y);
    p.Rotate(-20.f);
    ToonShape(p, RoundedPolygon({{-44, -8, 5}, {44, -8, 5}, {44, 8, 5}, {-44, 8, 5}}),
              pal::kToneSteel, 0.6f);
    // The tilt belongs to the bar alone; the arrows below set up their own transform.
    p.Restore();
    p.FillCircle(c, 7, pal::kInk);
    // Arrows round the pivot.
    for (int i = 0; i < 2; ++i) {
        p.Save();
        p.Translate(c.x, c.y);
        p.Rotate(180.f * float(i));
        p.Stroke(Path().ArcTo({0, 0}, 50, 200, 300), 7, pal::kWhite);
        // This must equal the arc's end angle, in radians here but in degrees for ArcTo, so that
        // the head sits on the arc's end at about (25, -43).
        const float a = 300.f * kPi / 180.f;
        const Pt tip{50 * std::cos(a), 50 * std::sin(a)};
        p.Fill(RoundedPolygon({{tip.x + 12, tip.y + 10, 2},
                               {tip.x - 10, tip.y + 8, 2},
                               {tip.x + 2, tip.y - 12, 2}}),
               pal::kWhite);
        p.Restore();
    }
    return img;
}

// The part of circle (a, ra) outside circle (b, rb): the outer rim walked round the far
// side from b, then the bite walked back.
Path Crescent(Pt a, float ra, Pt b, float rb) {
    auto outsideB = [&](Pt q) { return std::hypot(q.x - b.x, q.y - b.y) > rb; };
    auto insideA = [&](Pt q) { return std::hypot(q.x - a.x, q.y - a.y) < ra; };
    // The angle from b's centre to a's centre. Both walks span 180 degrees either side of it in
    // steps of 2, so when the circles cross, the dropped points lie at the ends of each walk and
    // the kept ones form one unbroken run.
    const float away = std::atan2(a.y - b.y, a.x - b.x);
    std::vector<Pt> points;
    for (int i = -90; i <= 90; ++i) {
        const float t = away + float(i) * kPi / 90.f;
        const Pt q{a.x + ra * std::cos(t), a.y + ra * std::sin(t)};
        if (outsideB(q)) points.push_back(q);
    }
    // Walking b's circle the opposite way joins the bite to the end of the outer rim; the same
    // direction would make the outline cross itself. If the circles lie apart, this adds nothing
    // and the whole of circle a remains.
    for (int i = 90; i >= -90; --i) {
        const float t = away + float(i) * kPi / 90.f;
        const Pt q{b.x + rb * std::cos(t), b.y + rb * std::sin(t)};
        if (insideA(q)) points.push_back(q);
    }
    return Path().AddPolygon(points);
}

Image MoonBadge() {
    Image img = BadgeBase({Rgba::Hex(0x2F3B73), Rgba::Hex(0x1F2852), Rgba::Hex(0x55649F)});
    Painter p(img);
    // The centres are about 21.6 apart, between 40 - 34 and 40 + 34, so the circles cross and
    // leave a true crescent.
    ToonShape(p, Crescent({82, 76}, 40, {100, 64}, 34), pal::kToneYellow, 0.7f);
    for (const Pt star : {Pt{44, 50}, Pt{118, 110}, Pt{56, 112}})
        p.Fill(Path().AddStar(star, 4, 9, 3), pal::kWhite);
    return img;
}

Image Plank(const pal::Tone& tone, Rgba stripe) {
    Image img(512, 64);
    Painter p(img);
    Path plank = RoundedPolygon({{6, 8, 14}, {506, 8, 14}, {506, 56, 14}, {6, 56, 14}});
    ToonShape(p, plank, tone, 1.f);
    p.Save();
    p.ClipTo(plank);
    // Nine stripes 56 apart run from x = 24 to 496, within the plank's 6 to 506. The bolts come
    // afterwards because they sit on the first and last stripe.
    for (int i = 0; i < 9; ++i) p.FillRect(24.f + i * 56.f, 16, 24, 32, stripe);
    p.Restore();
    for (float x : {30.f, 482.f}) p.FillCircle({x, 32}, 6, pal::kSteelShade);
    return img;
}

// A sign on a post: the cream face with a brown frame, the picture inside it.
Image Board(const Image& content) {
    Image img(640, 400);
    Painter p(img);
    // The post goes first, so the frame covers its top 20 pixels and the two look joined.
    ToonShape(p, RoundedPolygon({{300, 260, 4}, {340, 260, 4}, {344, 398, 4}, {296, 398, 4}}),
              pal::kToneBrown, 1.f);
    ToonShape(p, RoundedPolygon({{12, 10, 22}, {628, 10, 22}, {628, 280, 22}, {12, 280, 22}}),
              pal::kToneBrown, 1.2f);
    p.FillRoundedRect(30, 28, 580, 234, 14, pal::kCream);
    // The picture is placed by its centre and not scaled, so it has to fit the 580 x 234 face.
    img.Draw(content, 320 - content.width / 2, 146 - content.height / 2);
    return img;
}

Image Side(const Image& left, const Image& right, int gap) {
    const int w = left.width + gap + right.width;
    // The taller picture sets the height and the shorter one is centred against it.
    const int h = std::max(left.height, right.height);
    Image img(w, h);
    img.Draw(left, 0, (h - left.height) / 2);
    img.Draw(right, left.width + gap, (h - right.height) / 2);
    return img;
}

// The on-screen joystick pushed to one side, with arrows both ways. The base is drawn
// darker than on screen so it reads on the board's light face.
Image PushedJoystick() {
    const Image knob = UiPicture("ui/joystick_knob");
    Image img(300, 220);
    Painter p(img);
    const Pt c{150, 110};
    p.FillCircle(c, 100, pal::kInkSoft);
    p.Stroke(Path().AddCircle(c, 96), 6, pal::kWhite.WithAlpha(170));
    p.Stroke(Path().AddCircle(c, 52), 4, pal::kWhite.WithAlpha(90));
    for (const float dir : {-1.f, 1.f}) {
        // The tips land at x = 4 and x = 296. Each arrow is 26 long, which leaves 20 pixels
        // between it and the disc.
        const float tip = c.x + dir * 146.f;
        p.Fill(RoundedPolygon(
                   {{tip, c.y, 2}, {tip - dir * 26, c.y - 20, 2}, {tip - dir * 26, c.y + 20, 2}}),
               pal::kInk);
    }
    img.Draw(knob, int(c.x) - knob.width / 2 + 34, int(c.y) - knob.height / 2);
    return img;
}

ArtEntry Foot(Image img) {
    ArtEntry e;
    // The size has to be read before the image is moved into the entry on the next line.
    e.pivot = {img.width * 0.5f, float(img.height)};
    e.image = std::move(img);
    return e;
}

}  // namespace

std::vector<ArtJob> ChallengeArtJobs() {
    std::vector<ArtJob> jobs;
    jobs.push_back({"tutorial/joysticks", [] { return Foot(Board(PushedJoystick())); }});
    jobs.push_back(
        {"tutorial/buttons_drive",
         [] { return Foot(Board(Side(UiPicture("hud/reverse"), UiPicture("hud/gas"), 120))); }});
    jobs.push_back({"tutorial/buttons_tilt", [] {
                        return Foot(Board(Side(UiPicture("hud/rotate_left"),
                                               UiPicture("hud/rotate_right"), 120)));
                    }});
    jobs.push_back({"daily/tyre", [] { return Centred(TyreBadge()); }});
    jobs.push_back({"daily/platform", [] { return Centred(PlatformBadge()); }});
    jobs.push_back({"daily/ice", [] { return Centred(IceBadge()); }});
    jobs.push_back({"daily/spinner", [] { return Centred(SpinnerBadge()); }});
    jobs.push_back({"daily/moon", [] { return Centred(MoonBadge()); }});
    jobs.push_back(
        {"daily/plank", [] { return Centred(Plank(pal::kToneSteel, pal::kSteelLight)); }});
    jobs.push_back({"daily/plank_ice", [] {
                        return Centred(Plank({pal::kGlass, pal::kGlassShade, pal::kWhite},
                                             pal::kWhite.WithAlpha(150)));
                    }});
    return jobs;
}

}  // namespace dw
