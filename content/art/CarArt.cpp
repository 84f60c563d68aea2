/*
 * Paints nine side-view cars and reports where their parts sit, both from one table. Each
 * `CarDesign` row holds a car's wheel points, painted extents and the functions that outline its
 * shell and draw its body and roof in car units. `MakeCarInfo` turns a row into placement data and
 * picture names, and `CarArtJobs` files the paintings of the same row under those names, so art
 * and placement stay matched. Painting starts with `MakeCanvas`, which sizes the image and fixes
 * the origin pixel, then `ToCarSpace`, and then a draw function. The rows are constant, so
 * separate paintings share no changing state.
 */
#include "content/art/CarArt.h"

#include <algorithm>
#include <cmath>

#include "content/art/CarParts.h"

namespace dw {
namespace {

using art::CarArch;
using art::CarDecal;
using art::CarDriver;
using art::CarGlass;
using art::CarLamp;
using art::CarPanel;
using art::CarTube;
using art::Corner;
using art::RoundedPolygon;

constexpr float kPpu = 80.f;
// At `kPpu` this is 9.6 pixels a side. It shrinks with the scale: the buggy's 120-pixel picture
// has about 27.3 pixels per unit, which leaves 3.3 pixels a side.
constexpr float kMargin = 0.12f;  // room for outlines around each part, car units

// Bounds with y up, so `y0` is the bottom edge and `y1` the top. `MakeCanvas` subtracts low from
// high, so `x0` and `y0` must hold the smaller values.
struct Box {
    float x0, y0, x1, y1;
};

// Everything here is measured from the car's origin, the roof included: its corners are given at
// their height on the car, not around `roofCentre`. The draw functions receive the row itself so
// that a body can place arches or struts at that row's wheel points.
struct CarDesign {
    const char* title;
    float wheelRadius;
    Pt rear, front;
    // Has to cover what `drawBody` paints, give or take the margin, because the image ends there.
    // The jeep's starts at x -2.6, for example, because its spare wheel, centred at -2.2 with
    // radius 0.36, reaches -2.56.
    Box body;                        // painted extent of the body picture
    std::vector<Corner> (*shell)();  // the main body panel: also the chassis collider
    // These describe the roof's collider, which need not match the painted extent: the rover's
    // spans y 0.92 to 1.12, while its roof lamp is centred at 1.14.
    Pt roofCentre, roofSize;
    Box roof;  // painted extent of the roof picture
    pal::Tone rim;
    int spokes;
    void (*drawBody)(Painter&, const CarDesign&);
    void (*drawRoof)(Painter&, const CarDesign&);
};

constexpr Rgba kHeadlight = pal::kYellowLight;
constexpr Rgba kTaillight = pal::kRed;

// ---- Car 0: the starter buggy ------------------------------------------------------------

std::vector<Corner> BuggyShell() {
    // Corners run clockwise with y up, from the lower rear over the top to the nose; `MakeCarInfo`
    // reverses them for the collider. The drop to y 0.02 between x -0.62 and 0.38 is the open
    // cockpit, and it makes the outline concave.
    return {{-1.95f, -0.38f, 0.15f}, {-1.92f, 0.3f, 0.2f},  {-0.85f, 0.32f, 0.08f},
            {-0.62f, 0.02f, 0.14f},  {0.38f, 0.02f, 0.14f}, {0.62f, 0.3f, 0.1f},
            {1.55f, 0.24f, 0.3f},    {2.02f, -0.12f, 0.2f}, {1.9f, -0.45f, 0.1f},
            {-1.75f, -0.5f, 0.1f}};
}

// Paints back to front. The cage and driver come first so that the tub covers their lower parts:
// the outer tube ends stop at y 0.25, just under the tub's rim at about 0.3. The arches follow the
// stripes so that they cut through the paint too, and the lamps go on top.
void BuggyBody(Painter& p, const CarDesign& d) {
    CarTube(p, {{-0.95f, 0.25f}, {-0.72f, 1.2f}, {0.32f, 1.2f}, {0.62f, 0.25f}}, 0.11f,
            pal::kToneSteel);
    CarDriver(p, {-0.2f, 0.66f}, 0.27f, pal::kToneYellow);
    CarPanel(p,
             {{-1.78f, 0.25f, 0.08f},
              {-1.78f, 0.52f, 0.08f},
              {-1.12f, 0.52f, 0.08f},
              {-1.12f, 0.25f, 0.0f}},
             pal::kToneSteel);
    CarTube(p, {{-1.6f, 0.5f}, {-1.75f, 0.78f}, {-1.95f, 0.8f}}, 0.08f, pal::kToneGrey);
    std::vector<Corner> tub = BuggyShell();
    Path body = RoundedPolygon(tub);
    CarPanel(p, tub, pal::kToneRed);
    // The stripe runs from x -2.2 to 2.3, past the shell's ends at -1.95 and 2.02, so its visible
    // ends depend on the outline passed as `body`.
    CarDecal(p, body, Path().AddRect(-2.2f, -0.22f, 4.5f, 0.12f), pal::kWhite);
    CarDecal(p, body, Path().AddRect(-2.2f, -0.05f, 4.5f, 0.05f), pal::kYellow);
    // Centring the arch on the wheel's own point, with 0.1 added to the radius (0.72 around a 0.62
    // wheel), keeps the gap even when the wheel is moved or resized in the table.
    CarArch(p, body, d.rear, d.wheelRadius + 0.1f);
    CarArch(p, body, d.front, d.wheelRadius + 0.1f);
    CarLamp(p, {1.78f, 0.05f}, 0.1f, 0.1f, kHeadlight);
    CarLamp(p, {-1.9f, 0.08f}, 0.06f, 0.1f, kTaillight);
}

void BuggyRoof(Painter& p, const CarDesign&) {
    // The slab overlaps the cage's top tube at y 1.2, so body and roof pictures meet without a
    // gap. The table's roof values follow from these corners: x from -0.86 to 0.5 gives centre
    // -0.18 and width 1.36. Change the corners and those values must change too.
    CarPanel(
        p,
        {{-0.86f, 1.1f, 0.13f}, {-0.86f, 1.34f, 0.13f}, {0.5f, 1.34f, 0.13f}, {0.5f, 1.1f, 0.13f}},
        pal::kToneYellow);
    for (float x : {-0.5f, -0.1f, 0.3f}) p.FillRect(x, 1.12f, 0.06f, 0.2f, pal::kYellowShade);
}

// ---- Car 1: jeep -------------------------------------------------------------------------

std::vector<Corner> JeepShell() {
    return {{-2.05f, -0.45f, 0.1f}, {-2.05f, 0.42f, 0.12f}, {-0.92f, 0.42f, 0.05f},
            {-0.86f, 0.12f, 0.14f}, {-0.08f, 0.12f, 0.14f}, {0.0f, 0.42f, 0.05f},
            {2.02f, 0.38f, 0.14f},  {2.1f, -0.45f, 0.1f}};
}

// The spare wheel and rear post go under the shell, which hides the wheel's inner part: the wheel
// spans x -2.56 to -1.84 and the shell begins near -2.05. Windscreen frame and bumpers are painted
// after the shell and so stand in front of it.
void JeepBody(Painter& p, const CarDesign& d) {
    // Spare wheel on the tailgate.
    art::CarWheel(p, {-2.2f, 0.2f}, 0.36f, pal::kToneSteel, 5);
    CarTube(p, {{-1.0f, 0.4f}, {-1.0f, 1.1f}}, 0.1f, pal::kToneGrey);
    CarDriver(p, {-0.5f, 0.72f}, 0.26f, pal::kToneBrown);
    std::vector<Corner> shell = JeepShell();
    Path body = RoundedPolygon(shell);
    CarPanel(p, shell, pal::kToneGreen);
    CarDecal(p, body, Path().AddRect(-2.2f, -0.02f, 4.5f, 0.08f), pal::kGreenShade);
    CarArch(p, body, d.rear, d.wheelRadius + 0.09f);
    CarArch(p, body, d.front, d.wheelRadius + 0.09f);
    // Windscreen frame, bonnet vents, bumpers, lamps.
    CarTube(p, {{0.05f, 0.42f}, {-0.18f, 1.06f}}, 0.12f, pal::kToneGreen);
    CarTube(p, {{0.14f, 0.44f}, {-0.06f, 1.0f}}, 0.03f, pal::kToneSteel);
    for (float x : {0.7f, 0.9f, 1.1f})
        p.FillRoundedRect(x, 0.2f, 0.1f, 0.12f, 0.03f, pal::kGreenShade);
    CarPanel(p,
             {{1.95f, -0.5f, 0.05f},
              {1.95f, -0.3f, 0.05f},
              {2.22f, -0.3f, 0.05f},
              {2.22f, -0.5f, 0.05f}},
             pal::kToneSteel);
    CarPanel(p,
             {{-2.2f, -0.5f, 0.05f},
              {-2.2f, -0.3f, 0.05f},
              {-1.95f, -0.3f, 0.05f},
              {-1.95f, -0.5f, 0.05f}},
             pal::kToneSteel);
    CarLamp(p, {1.92f, 0.2f}, 0.1f, 0.1f, kHeadlight);
    CarLamp(p, {-1.98f, -0.12f}, 0.05f, 0.09f, kTaillight);
}

void JeepRoof(Painter& p, const CarDesign&) {
    CarPanel(p,
             {{-1.52f, 0.98f, 0.1f},
              {-1.42f, 1.2f, 0.12f},
              {-0.14f, 1.2f, 0.12f},
              {-0.08f, 1.02f, 0.06f}},
             pal::kToneBrown);
    for (float x : {-1.15f, -0.75f, -0.38f}) p.FillRect(x, 1.02f, 0.04f, 0.16f, pal::kBrownShade);
}

// ---- Car 2: pickup -----------------------------------------------------------------------

std::vector<Corner> PickupShell() {
    // The cab is part of this outline, up to y 1.06, so the collider stays solid across the window
    // that `PickupBody` cuts out of the picture.
    return {{-2.2f, -0.45f, 0.1f},  {-2.25f, 0.4f, 0.08f}, {-0.48f, 0.4f, 0.04f},
            {-0.48f, 1.06f, 0.14f}, {0.3f, 1.06f, 0.16f},  {0.86f, 0.5f, 0.1f},
            {2.05f, 0.42f, 0.24f},  {2.2f, -0.05f, 0.15f}, {2.1f, -0.45f, 0.1f}};
}

void PickupBody(Painter& p, const CarDesign& d) {
    std::vector<Corner> shell = PickupShell();
    Path body = RoundedPolygon(shell);
    // The glass below lists the same four corners again. Change both lists together, or the pane
    // no longer fills the hole.
    Path window = RoundedPolygon({{-0.34f, 0.56f, 0.04f},
                                  {-0.34f, 0.93f, 0.08f},
                                  {0.24f, 0.93f, 0.1f},
                                  {0.64f, 0.56f, 0.04f}});
    CarPanel(p, shell, pal::kToneBlue);
    // The window is cut out of the panel so the driver shows through it.
    p.Save();
    // Erasing clears whatever is already painted inside the window, so the driver has to come
    // afterwards. Save and Restore confine the mode; without the Restore, the driver and all later
    // parts would erase instead of paint.
    p.SetBlend(BlendMode::Erase);
    p.Fill(window, pal::kInk);
    p.Restore();
    CarDriver(p, {0.0f, 0.72f}, 0.22f, pal::kToneRed);
    p.Save();
    // The pane goes over the driver, who shows through it because it is partly transparent.
    // Restoring afterwards keeps the stripe, rails and lamps from being painted at 0.55 as well.
    p.SetOpacity(0.55f);
    CarGlass(p, {{-0.34f, 0.56f, 0.04f},
                 {-0.34f, 0.93f, 0.08f},
                 {0.24f, 0.93f, 0.1f},
                 {0.64f, 0.56f, 0.04f}});
    p.Restore();
    CarDecal(p, body, Path().AddRect(-2.4f, 0.08f, 4.8f, 0.1f), pal::kWhite);
    CarTube(p, {{-2.2f, 0.46f}, {-0.55f, 0.46f}}, 0.06f, pal::kToneSteel);
    p.Line({-0.48f, 0.38f}, {-0.48f, -0.4f}, 0.03f, pal::kBlueShade);
    p.Line({0.72f, 0.4f}, {0.72f, -0.4f}, 0.03f, pal::kBlueShade);
    p.FillRoundedRect(0.35f, 0.22f, 0.22f, 0.05f, 0.02f, pal::kInk);
    CarArch(p, body, d.rear, d.wheelRadius + 0.09f);
    CarArch(p, body, d.front, d.wheelRadius + 0.09f);
    CarLamp(p, {2.02f, 0.2f}, 0.1f, 0.08f, kHeadlight);
    CarLamp(p, {-2.17f, 0.18f}, 0.05f, 0.1f, kTaillight);
}

void PickupRoof(Painter& p, const CarDesign&) {
    // The lower edge at y 1.0 lies below the cab's top at 1.06, so the separate roof picture
    // overlaps the body instead of leaving a seam.
    CarPanel(p,
             {{-0.56f, 1.0f, 0.06f},
              {-0.52f, 1.14f, 0.06f},
              {0.38f, 1.14f, 0.06f},
              {0.44f, 1.0f, 0.06f}},
             pal::kToneBlue);
    CarPanel(
        p,
        {{-0.3f, 1.14f, 0.04f}, {-0.3f, 1.27f, 0.06f}, {0.2f, 1.27f, 0.06f}, {0.2f, 1.14f, 0.04f}},
        pal::kToneOrange);
}

// ---- Car 3: sports car -------------------------------------------------------------------

std::vector<Corner> SportsShell() {
    return {{-2.15f, -0.45f, 0.12f}, {-2.22f, 0.22f, 0.12f}, {-1.1f, 0.34f, 0.2f},
            {-0.9f, 0.26f, 0.05f},   {0.85f, 0.26f, 0.05f},  {0.95f, 0.3f, 0.1f},
            {2.1f, 0.02f, 0.25f},    {2.26f, -0.3f, 0.12f},  {2.0f, -0.46f, 0.08f}};
}

void SportsBody(Painter& p, const CarDesign& d) {
    CarTube(p, {{-1.95f, 0.2f}, {-2.05f, 0.58f}}, 0.07f, pal::kToneGrey);
    CarPanel(p,
             {{-2.4f, 0.55f, 0.05f},
              {-2.38f, 0.68f, 0.05f},
              {-1.7f, 0.66f, 0.05f},
              {-1.72f, 0.56f, 0.05f}},
             pal::kToneGrey);
    CarDriver(p, {-0.22f, 0.5f}, 0.2f, pal::kToneRed);
    p.Save();
    p.SetOpacity(0.6f);
    CarGlass(p, {{-1.15f, 0.25f, 0.05f},
                 {-0.58f, 0.76f, 0.28f},
                 {0.2f, 0.76f, 0.2f},
                 {0.9f, 0.25f, 0.05f}});
    p.Restore();
    std::vector<Corner> shell = SportsShell();
    Path body = RoundedPolygon(shell);
    CarPanel(p, shell, pal::kToneYellow);
    // Both stripes drop by 0.12 over 4.8 units, so they stay parallel, and they overrun the
    // shell's ends at x -2.22 and 2.26.
    CarDecal(p, body,
             Path().AddPolygon({{-2.4f, -0.08f}, {2.4f, -0.2f}, {2.4f, -0.12f}, {-2.4f, 0.0f}}),
             pal::kInk);
    CarDecal(p, body,
             Path().AddPolygon({{-2.4f, 0.04f}, {2.4f, -0.08f}, {2.4f, -0.05f}, {-2.4f, 0.07f}}),
             pal::kInk);
    CarArch(p, body, d.rear, d.wheelRadius + 0.08f);
    CarArch(p, body, d.front, d.wheelRadius + 0.08f);
    CarPanel(
        p,
        {{1.9f, -0.52f, 0.05f}, {1.95f, -0.4f, 0.05f}, {2.3f, -0.38f, 0.05f}, {2.3f, -0.5f, 0.05f}},
        pal::kToneGrey);
    CarLamp(p, {2.05f, -0.02f}, 0.12f, 0.06f, kHeadlight);
    CarLamp(p, {-2.15f, 0.08f}, 0.05f, 0.08f, kTaillight);
}

void SportsRoof(Painter& p, const CarDesign&) {
    CarPanel(
        p,
        {{-0.72f, 0.7f, 0.06f}, {-0.54f, 0.86f, 0.08f}, {0.2f, 0.86f, 0.08f}, {0.36f, 0.7f, 0.06f}},
        pal::kToneGrey);
}

// ---- Car 4: monster truck ----------------------------------------------------------------

std::vector<Corner> MonsterShell() {
    // The lowest corners are at y 0.22, so this collider stays well above the axles at y -0.7,
    // unlike those of the other cars, whose shells reach below the origin.
    return {{-2.0f, 0.22f, 0.12f}, {-2.05f, 0.82f, 0.12f}, {-0.62f, 0.85f, 0.05f},
            {-0.56f, 1.5f, 0.15f}, {0.42f, 1.5f, 0.16f},   {0.95f, 0.96f, 0.08f},
            {2.0f, 0.88f, 0.22f},  {2.12f, 0.22f, 0.12f}};
}

void MonsterBody(Painter& p, const CarDesign& d) {
    // Frame and long shock absorbers down to the axles.
    for (Pt w : {d.rear, d.front}) {
        // Scaling x by 0.6 leans the strut inwards on either side: the rear one runs from (-1.45,
        // -0.7) to (-0.87, 0.3) and the front one mirrors it. The shell, painted later from y 0.22
        // upwards, hides the upper end; in the whole-car picture the wheel covers the lower one.
        CarTube(p, {{w.x, w.y}, {w.x * 0.6f, 0.3f}}, 0.14f, pal::kToneGrey);
        CarTube(p, {{w.x, w.y + 0.1f}, {w.x * 0.82f, 0.35f}}, 0.08f, pal::kToneYellow);
    }
    CarTube(p, {{-1.7f, 0.15f}, {1.7f, 0.15f}}, 0.16f, pal::kToneGrey);
    CarDriver(p, {0.02f, 1.15f}, 0.2f, pal::kToneGreen);
    std::vector<Corner> shell = MonsterShell();
    Path body = RoundedPolygon(shell);
    // As with the pickup, the glass further down repeats these corners and must be changed along
    // with them.
    Path window = RoundedPolygon({{-0.44f, 1.0f, 0.04f},
                                  {-0.44f, 1.38f, 0.08f},
                                  {0.36f, 1.38f, 0.1f},
                                  {0.74f, 1.0f, 0.04f}});
    CarPanel(p, shell, pal::kTonePurple);
    p.Save();
    p.SetBlend(BlendMode::Erase);
    p.Fill(window, pal::kInk);
    p.Restore();
    CarDriver(p, {0.05f, 1.16f}, 0.2f, pal::kToneGreen);
    p.Save();
    p.SetOpacity(0.55f);
    CarGlass(p, {{-0.44f, 1.0f, 0.04f},
                 {-0.44f, 1.38f, 0.08f},
                 {0.36f, 1.38f, 0.1f},
                 {0.74f, 1.0f, 0.04f}});
    p.Restore();
    // Flame decal along the side.
    Path flame;
    // The outline starts at the lower rear, forms points at (0.3, 0.55), (0.5, 0.78) and (-0.1,
    // 0.85), and returns along the top to (-1.9, 0.7). `Close` joins that to the start with a
    // straight edge.
    flame.MoveTo({-1.9f, 0.35f});
    flame.CubicTo({-1.0f, 0.35f}, {-0.4f, 0.3f}, {0.3f, 0.55f});
    flame.CubicTo({0.0f, 0.5f}, {-0.1f, 0.6f}, {0.5f, 0.78f});
    flame.CubicTo({-0.2f, 0.72f}, {-0.4f, 0.76f}, {-0.1f, 0.85f});
    flame.CubicTo({-0.8f, 0.8f}, {-1.4f, 0.75f}, {-1.9f, 0.7f});
    flame.Close();
    CarDecal(p, body, flame, pal::kOrange);
    // A smaller copy laid over the orange one. Scaling by 0.75 and shifting by -0.45 keeps the
    // rear edge almost in place, from x -1.9 to -1.875, but pulls the tip at 0.5 back to -0.075,
    // which leaves orange showing around the points.
    CarDecal(p, body, flame.Transformed(Affine{0.75f, 0, 0, 0.6f, -0.45f, 0.2f}), pal::kYellow);
    CarLamp(p, {1.98f, 0.62f}, 0.1f, 0.1f, kHeadlight);
    CarLamp(p, {-2.0f, 0.6f}, 0.05f, 0.1f, kTaillight);
}

void MonsterRoof(Painter& p, const CarDesign&) {
    CarPanel(p,
             {{-0.66f, 1.42f, 0.06f},
              {-0.6f, 1.56f, 0.06f},
              {0.46f, 1.56f, 0.06f},
              {0.52f, 1.42f, 0.06f}},
             pal::kTonePurple);
    // The lamps on this bar, centred at y 1.68, push the painted extent up to 1.76. The collider,
    // 0.28 high around 1.55, ends at 1.69.
    CarTube(p, {{-0.45f, 1.62f}, {0.35f, 1.62f}}, 0.05f, pal::kToneGrey);
    for (float x : {-0.32f, -0.05f, 0.22f}) CarLamp(p, {x, 1.68f}, 0.08f, 0.07f, pal::kYellow);
}

// ---- Car 5: rally hatchback --------------------------------------------------------------

std::vector<Corner> RallyShell() {
    return {{-1.95f, -0.45f, 0.12f}, {-2.0f, 0.35f, 0.15f}, {-1.72f, 0.96f, 0.2f},
            {-0.12f, 1.0f, 0.16f},   {0.6f, 0.46f, 0.12f},  {1.9f, 0.32f, 0.25f},
            {2.05f, -0.1f, 0.15f},   {1.9f, -0.45f, 0.1f}};
}

void RallyBody(Painter& p, const CarDesign& d) {
    std::vector<Corner> shell = RallyShell();
    Path body = RoundedPolygon(shell);
    // Each window outline is used twice, for the hole and for the glass, so a change here keeps
    // the two in step.
    std::vector<Corner> front = {{-0.52f, 0.46f, 0.03f},
                                 {-0.52f, 0.86f, 0.06f},
                                 {-0.16f, 0.87f, 0.06f},
                                 {0.42f, 0.46f, 0.03f}};
    std::vector<Corner> back = {{-1.62f, 0.46f, 0.03f},
                                {-1.5f, 0.85f, 0.08f},
                                {-0.64f, 0.87f, 0.06f},
                                {-0.64f, 0.46f, 0.03f}};
    CarPanel(p, shell, pal::Tone{pal::kWhite, pal::kGreyLight, pal::kWhite});
    CarDecal(p, body,
             Path().AddPolygon({{-1.2f, -0.6f}, {-0.8f, -0.6f}, {0.4f, 1.2f}, {0.0f, 1.2f}}),
             pal::kRed);
    CarDecal(p, body,
             Path().AddPolygon({{-0.7f, -0.6f}, {-0.5f, -0.6f}, {0.7f, 1.2f}, {0.5f, 1.2f}}),
             pal::kBlue);
    CarDecal(p, body, Path().AddRect(-2.2f, -0.36f, 4.4f, 0.1f), pal::kBlue);
    p.Save();
    // The holes are cut after the stripes because the diagonals cross the front window: the red
    // one's left edge, from (-1.2, -0.6) to (0.4, 1.2), is at x -0.26 when it meets the window's
    // bottom at y 0.46. Cut earlier, the window would have paint across it.
    p.SetBlend(BlendMode::Erase);
    p.Fill(RoundedPolygon(front), pal::kInk);
    p.Fill(RoundedPolygon(back), pal::kInk);
    p.Restore();
    CarDriver(p, {-0.3f, 0.64f}, 0.2f, pal::kToneBlue);
    p.Save();
    p.SetOpacity(0.55f);
    CarGlass(p, front);
    CarGlass(p, back);
    p.Restore();
    // The number disc comes before the arches because the rear one bites into it: their centres
    // are about 0.72 apart, less than the radii 0.27 and 0.64 together.
    p.FillCircle({-1.05f, 0.08f}, 0.27f, pal::kInk);
    p.FillCircle({-1.05f, 0.08f}, 0.22f, pal::kWhite);
    // A short bar and a long leg in one stroke, forming a 7.
    p.Stroke(Path().MoveTo({-1.12f, 0.2f}).LineTo({-1.0f, 0.22f}).LineTo({-1.05f, -0.06f}), 0.06f,
             pal::kInk);
    CarArch(p, body, d.rear, d.wheelRadius + 0.09f);
    CarArch(p, body, d.front, d.wheelRadius + 0.09f);
    CarLamp(p, {1.86f, 0.15f}, 0.1f, 0.08f, kHeadlight);
    CarLamp(p, {-1.95f, 0.3f}, 0.05f, 0.1f, kTaillight);
}

void RallyRoof(Painter& p, const CarDesign&) {
    CarPanel(p,
             {{-1.72f, 0.92f, 0.08f},
              {-1.66f, 1.06f, 0.08f},
              {-0.2f, 1.06f, 0.08f},
              {-0.12f, 0.92f, 0.06f}},
             pal::kToneBlue);
    CarTube(p, {{-0.95f, 1.12f}, {-0.35f, 1.12f}}, 0.05f, pal::kToneGrey);
    for (float x : {-0.82f, -0.62f, -0.42f})
        CarLamp(p, {x, 1.17f}, 0.08f, 0.08f, pal::kYellowLight);
}

// ---- Car 6: desert trophy truck ----------------------------------------------------------

std::vector<Corner> BajaShell() {
    return {{-2.3f, -0.2f, 0.15f},  {-2.35f, 0.48f, 0.12f}, {-0.72f, 0.52f, 0.05f},
            {-0.62f, 1.14f, 0.15f}, {0.2f, 1.14f, 0.15f},   {0.76f, 0.6f, 0.08f},
            {2.2f, 0.46f, 0.3f},    {2.36f, 0.0f, 0.15f},   {2.1f, -0.25f, 0.1f}};
}

// Cage and spare wheel go first so that the shell hides their feet: the tubes start at y 0.48 and
// the wheel reaches down to 0.42, both below the bed's edge at about 0.5.
void BajaBody(Painter& p, const CarDesign& d) {
    CarTube(p, {{-2.2f, 0.48f}, {-1.7f, 1.05f}, {-0.6f, 1.1f}}, 0.1f, pal::kToneGrey);
    CarTube(p, {{-1.25f, 0.48f}, {-1.45f, 1.06f}}, 0.08f, pal::kToneGrey);
    art::CarWheel(p, {-1.75f, 0.72f}, 0.3f, pal::kToneGrey, 5);
    std::vector<Corner> shell = BajaShell();
    Path body = RoundedPolygon(shell);
    std::vector<Corner> window = {
        {-0.5f, 0.64f, 0.04f}, {-0.5f, 1.02f, 0.08f}, {0.14f, 1.02f, 0.1f}, {0.56f, 0.64f, 0.04f}};
    CarPanel(p, shell, pal::kToneOrange);
    CarDecal(p, body, Path().AddRect(-2.5f, 0.18f, 5.0f, 0.14f), pal::kInk);
    CarDecal(p, body, Path().AddRect(-2.5f, 0.34f, 5.0f, 0.05f), pal::kWhite);
    p.Save();
    p.SetBlend(BlendMode::Erase);
    p.Fill(RoundedPolygon(window), pal::kInk);
    p.Restore();
    CarDriver(p, {-0.12f, 0.82f}, 0.21f, pal::kToneTeal);
    p.Save();
    p.SetOpacity(0.55f);
    CarGlass(p, window);
    p.Restore();
    CarArch(p, body, d.rear, d.wheelRadius + 0.08f);
    CarArch(p, body, d.front, d.wheelRadius + 0.08f);
    CarLamp(p, {2.15f, 0.25f}, 0.1f, 0.08f, kHeadlight);
    CarLamp(p, {-2.3f, 0.25f}, 0.05f, 0.1f, kTaillight);
}

void BajaRoof(Painter& p, const CarDesign&) {
    CarPanel(p,
             {{-0.7f, 1.08f, 0.06f},
              {-0.66f, 1.22f, 0.06f},
              {0.26f, 1.22f, 0.06f},
              {0.32f, 1.08f, 0.06f}},
             pal::kToneOrange);
    CarPanel(p,
             {{-0.56f, 1.22f, 0.04f},
              {-0.56f, 1.3f, 0.04f},
              {0.16f, 1.3f, 0.04f},
              {0.16f, 1.22f, 0.04f}},
             pal::kToneGrey);
    // These lamps stand above the roof's collider, which ends at y 1.32.
    for (float x : {-0.44f, -0.2f, 0.04f}) CarLamp(p, {x, 1.36f}, 0.09f, 0.08f, pal::kYellowLight);
}

// ---- Car 7: moon rover -------------------------------------------------------------------

std::vector<Corner> RoverShell() {
    return {
        {-2.05f, -0.42f, 0.12f}, {-2.1f, 0.14f, 0.1f}, {2.1f, 0.14f, 0.1f}, {2.05f, -0.42f, 0.12f}};
}

// What stands on the deck is painted before it, so the deck hides the lower ends: the masts start
// at y 0.05 and the dome at 0.1, below the deck's top at 0.14.
void RoverBody(Painter& p, const CarDesign& d) {
    // Solar panel on a mast at the back, antenna at the front.
    CarTube(p, {{-1.55f, 0.05f}, {-1.55f, 0.85f}}, 0.07f, pal::kToneSteel);
    p.Save();
    // The panel's corners are centred on (0, 0), so rotating first turns it about its own middle,
    // and the translation then lifts it to just above the mast. In the opposite order it would
    // swing around the car's origin. `SetTransform` replaces the current transform, so the
    // car-to-pixel one has to be appended.
    Affine tilt = Affine::Rotation(18).Then(Affine::Translation(-1.55f, 0.95f));
    p.SetTransform(tilt.Then(p.Transform()));
    CarPanel(p,
             {{-0.6f, -0.08f, 0.04f},
              {-0.6f, 0.08f, 0.04f},
              {0.6f, 0.08f, 0.04f},
              {0.6f, -0.08f, 0.04f}},
             pal::kToneBlue);
    for (float x : {-0.3f, 0.0f, 0.3f})
        p.FillRect(x - 0.01f, -0.08f, 0.02f, 0.16f, pal::kBlueLight);
    p.Restore();
    CarTube(p, {{1.5f, 0.05f}, {1.62f, 1.0f}}, 0.04f, pal::kToneSteel);
    CarLamp(p, {1.62f, 1.02f}, 0.07f, 0.07f, pal::kRed);
    // Astronaut under a glass dome.
    p.Save();
    Path dome = Path().AddEllipse({0.0f, 0.1f}, 0.86f, 0.86f);
    // Keeps the part of the ellipse above its centre line at y 0.1, which makes a half dome. The
    // outline is stroked before the driver and the glass is filled after, so the clip is set up
    // again once this Restore has dropped it.
    p.ClipTo(Path().AddRect(-1.2f, 0.1f, 2.4f, 1.2f));
    p.Stroke(Path(dome).Close(), 0.1f, pal::kInk);
    p.Restore();
    CarDriver(p, {0.05f, 0.52f}, 0.25f, pal::kToneSteel);
    p.Save();
    p.ClipTo(Path().AddRect(-1.2f, 0.1f, 2.4f, 1.2f));
    p.SetOpacity(0.45f);
    p.Fill(dome, Brush::Linear({0, 1.0f}, {0, 0.1f}, pal::kGlass, pal::kGlassShade));
    // The highlight brings its own alpha of 160 out of 255, about 0.63. Left at 0.45 opacity it
    // would fade to roughly 0.28.
    p.SetOpacity(1.f);
    p.Fill(Path().AddEllipse({-0.35f, 0.62f}, 0.12f, 0.22f), pal::kWhite.WithAlpha(160));
    p.Restore();
    std::vector<Corner> deck = RoverShell();
    Path body = RoundedPolygon(deck);
    CarPanel(p, deck, pal::Tone{pal::kWhite, pal::kGreyLight, pal::kWhite});
    CarDecal(p, body, Path().AddRect(-2.3f, -0.18f, 4.6f, 0.14f), pal::kTeal);
    for (float x : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f})
        p.FillCircle({x, -0.1f}, 0.035f, pal::kTealShade);
    CarArch(p, body, d.rear, d.wheelRadius + 0.08f);
    CarArch(p, body, d.front, d.wheelRadius + 0.08f);
    CarLamp(p, {2.0f, -0.02f}, 0.08f, 0.08f, kHeadlight);
    CarLamp(p, {-2.02f, -0.02f}, 0.05f, 0.08f, kTaillight);
}

void RoverRoof(Painter& p, const CarDesign&) {
    CarPanel(
        p,
        {{-0.42f, 0.92f, 0.1f}, {-0.36f, 1.06f, 0.1f}, {0.36f, 1.06f, 0.1f}, {0.42f, 0.92f, 0.1f}},
        pal::kToneTeal);
    CarLamp(p, {0.0f, 1.14f}, 0.09f, 0.08f, pal::kOrange);
}

// ---- Car 8: rocket car -------------------------------------------------------------------

std::vector<Corner> RocketShell() {
    return {{-2.3f, -0.35f, 0.15f}, {-2.32f, 0.3f, 0.2f},  {-1.1f, 0.4f, 0.2f}, {0.5f, 0.36f, 0.3f},
            {2.42f, -0.08f, 0.2f},  {2.32f, -0.34f, 0.1f}, {0.0f, -0.46f, 0.2f}};
}

void RocketBody(Painter& p, const CarDesign& d) {
    const pal::Tone dark{pal::kInkSoft, pal::kInk, pal::kGreyDark};
    CarPanel(
        p,
        {{-2.25f, 0.2f, 0.05f}, {-2.15f, 1.1f, 0.1f}, {-1.95f, 1.1f, 0.08f}, {-1.4f, 0.3f, 0.05f}},
        pal::kToneRed);
    CarPanel(p,
             {{-2.55f, -0.2f, 0.06f},
              {-2.55f, 0.22f, 0.06f},
              {-2.2f, 0.16f, 0.04f},
              {-2.2f, -0.14f, 0.04f}},
             pal::kToneSteel);
    p.FillEllipse({-2.55f, 0.01f}, 0.05f, 0.17f, pal::kOrange);
    CarDriver(p, {-0.4f, 0.55f}, 0.2f, pal::kToneYellow);
    p.Save();
    p.SetOpacity(0.6f);
    CarGlass(
        p, {{-1.05f, 0.3f, 0.05f}, {-0.7f, 0.8f, 0.3f}, {-0.1f, 0.8f, 0.3f}, {0.45f, 0.3f, 0.05f}});
    p.Restore();
    std::vector<Corner> shell = RocketShell();
    Path body = RoundedPolygon(shell);
    CarPanel(p, shell, dark);
    Path flame;
    flame.MoveTo({2.3f, -0.3f});
    flame.CubicTo({1.0f, -0.3f}, {0.2f, -0.1f}, {-0.6f, 0.2f});
    flame.CubicTo({-0.1f, 0.1f}, {0.3f, 0.05f}, {0.3f, 0.05f});
    flame.CubicTo({-0.1f, 0.3f}, {-0.3f, 0.35f}, {-0.3f, 0.38f});
    flame.CubicTo({0.5f, 0.2f}, {1.5f, 0.1f}, {2.4f, 0.0f});
    flame.Close();
    CarDecal(p, body, flame, pal::kRed);
    // The copies are scaled about different shifts so that they stay together at the nose and
    // shorten from the back. The point at x 2.4 lands on 2.43 in both, while the rear tip at -0.6
    // moves to 0.33 here and to 1.08 in the yellow copy. The largest must be painted first.
    CarDecal(p, body, flame.Transformed(Affine{0.7f, 0, 0, 0.55f, 0.75f, -0.1f}), pal::kOrange);
    CarDecal(p, body, flame.Transformed(Affine{0.45f, 0, 0, 0.3f, 1.35f, -0.17f}), pal::kYellow);
    CarArch(p, body, d.rear, d.wheelRadius + 0.08f);
    CarArch(p, body, d.front, d.wheelRadius + 0.08f);
    CarLamp(p, {2.25f, -0.1f}, 0.1f, 0.05f, kHeadlight);
}

void RocketRoof(Painter& p, const CarDesign&) {
    CarPanel(p,
             {{-0.82f, 0.72f, 0.06f},
              {-0.7f, 0.86f, 0.08f},
              {-0.1f, 0.86f, 0.08f},
              {0.05f, 0.72f, 0.06f}},
             pal::kToneRed);
}

// Built on the first call and kept until the program ends, so references from `DesignAt` stay
// valid in jobs that run later; C++ builds it once even if several threads arrive together. A
// row's position is the car's number and appears in its picture names, so inserting a row
// renumbers the cars after it. The number of rows must match `kCarCount`.
const std::vector<CarDesign>& Designs() {
    static const std::vector<CarDesign> designs = {
        {"Buggy",
         0.62f,
         {-1.25f, -0.6f},
         {1.3f, -0.6f},
         {-2.05f, -0.58f, 2.1f, 1.28f},
         BuggyShell,
         {-0.18f, 1.22f},
         {1.36f, 0.24f},
         {-0.88f, 1.08f, 0.52f, 1.36f},
         pal::kToneYellow,
         5,
         BuggyBody,
         BuggyRoof},
        {"Jeep",
         0.64f,
         {-1.35f, -0.6f},
         {1.35f, -0.6f},
         {-2.6f, -0.55f, 2.25f, 1.14f},
         JeepShell,
         {-0.81f, 1.09f},
         {1.44f, 0.22f},
         {-1.54f, 0.96f, -0.06f, 1.22f},
         pal::kToneSteel,
         6,
         JeepBody,
         JeepRoof},
        {"Pickup",
         0.6f,
         {-1.4f, -0.6f},
         {1.45f, -0.6f},
         {-2.3f, -0.55f, 2.25f, 1.1f},
         PickupShell,
         {-0.06f, 1.12f},
         {1.0f, 0.26f},
         {-0.58f, 0.98f, 0.46f, 1.29f},
         pal::kToneSteel,
         5,
         PickupBody,
         PickupRoof},
        {"Sports",
         0.52f,
         {-1.35f, -0.6f},
         {1.4f, -0.6f},
         {-2.42f, -0.55f, 2.32f, 0.8f},
         SportsShell,
         {-0.18f, 0.78f},
         {1.1f, 0.16f},
         {-0.74f, 0.68f, 0.38f, 0.88f},
         pal::kToneGrey,
         5,
         SportsBody,
         SportsRoof},
        {"Monster",
         1.0f,
         {-1.45f, -0.7f},
         {1.45f, -0.7f},
         {-2.1f, -0.75f, 2.15f, 1.52f},
         MonsterShell,
         {-0.07f, 1.55f},
         {1.18f, 0.28f},
         {-0.68f, 1.4f, 0.54f, 1.76f},
         pal::kToneGreen,
         6,
         MonsterBody,
         MonsterRoof},
        {"Rally",
         0.55f,
         {-1.3f, -0.6f},
         {1.35f, -0.6f},
         {-2.05f, -0.55f, 2.1f, 1.02f},
         RallyShell,
         {-0.92f, 1.04f},
         {1.6f, 0.24f},
         {-1.74f, 0.9f, -0.1f, 1.26f},
         pal::kToneBlue,
         5,
         RallyBody,
         RallyRoof},
        {"Baja",
         0.7f,
         {-1.5f, -0.55f},
         {1.55f, -0.55f},
         {-2.4f, -0.3f, 2.4f, 1.16f},
         BajaShell,
         {-0.2f, 1.2f},
         {1.0f, 0.24f},
         {-0.72f, 1.06f, 0.34f, 1.45f},
         pal::kToneGrey,
         6,
         BajaBody,
         BajaRoof},
        {"Rover",
         0.6f,
         {-1.4f, -0.6f},
         {1.4f, -0.6f},
         {-2.2f, -0.5f, 2.15f, 1.3f},
         RoverShell,
         {0.0f, 1.02f},
         {0.84f, 0.2f},
         {-0.44f, 0.9f, 0.44f, 1.24f},
         pal::kToneTeal,
         3,
         RoverBody,
         RoverRoof},
        {"Rocket",
         0.52f,
         {-1.4f, -0.6f},
         {1.5f, -0.6f},
         {-2.65f, -0.55f, 2.45f, 1.14f},
         RocketShell,
         {-0.38f, 0.79f},
         {0.9f, 0.16f},
         {-0.84f, 0.7f, 0.07f, 0.88f},
         pal::kToneRed,
         6,
         RocketBody,
         RocketRoof},
    };
    return designs;
}

const CarDesign& DesignAt(int index) {
    // Numbers out of range go to the nearest end: -1 gives the buggy and 20 the rocket. This
    // relies on the table having at least one row, since the upper bound would otherwise be -1.
    const auto& d = Designs();
    return d[size_t(std::clamp(index, 0, int(d.size()) - 1))];
}

// A picture covering `box` (car units) plus margin at `ppu`, painter set to car space.
struct CarCanvas {
    Image image;
    // Usually not a whole pixel. It doubles as the pivot of the body and wheel pictures, which
    // ties the painted car to its origin.
    Pt origin;  // pixel of car point (0, 0)
};

CarCanvas MakeCanvas(const Box& box, float ppu) {
    float m = kMargin;
    int w = int(std::ceil((box.x1 - box.x0 + 2 * m) * ppu));
    int h = int(std::ceil((box.y1 - box.y0 + 2 * m) * ppu));
    return {Image(w, h), {(m - box.x0) * ppu, (box.y1 + m) * ppu}};
}

// The negative y scale turns y-up car units into downward pixel rows. With the buggy's origin at
// (173.6, 112) and 80 pixels per unit, car point (1, 1) lands on pixel (253.6, 32). Line widths
// given afterwards are in car units too.
void ToCarSpace(Painter& p, Pt origin, float ppu) {
    p.Translate(origin.x, origin.y);
    p.Scale(ppu, -ppu);
}

// Grows the body's extent to take in roof and wheels. The wheels matter most on the monster truck:
// with radius 1.0 around x -1.45 and 1.45 they widen it from -2.1..2.15 to -2.45..2.45 and lower
// its bottom to -1.7.
Box WholeCar(const CarDesign& d) {
    Box b = d.body;
    b.x0 = std::min({b.x0, d.roof.x0, d.rear.x - d.wheelRadius});
    b.x1 = std::max({b.x1, d.roof.x1, d.front.x + d.wheelRadius});
    b.y0 = std::min({b.y0, d.rear.y - d.wheelRadius, d.front.y - d.wheelRadius});
    b.y1 = std::max(b.y1, d.roof.y1);
    return b;
}

Image PaintWholeCar(const CarDesign& d, float ppu) {
    CarCanvas c = MakeCanvas(WholeCar(d), ppu);
    Painter p(c.image);
    ToCarSpace(p, c.origin, ppu);
    // Body and roof go on their own layer first: the body cuts wheel arches into itself.
    Image layer(c.image.width, c.image.height);
    // The layer has the same size and origin as the final canvas, so it can be drawn back at (0,
    // 0) without shifting. The wheels are painted after that, directly on the canvas, and so lie
    // over the arches and struts.
    Painter lp(layer);
    ToCarSpace(lp, c.origin, ppu);
    d.drawBody(lp, d);
    d.drawRoof(lp, d);
    c.image.Draw(layer, 0, 0);
    art::CarWheel(p, d.rear, d.wheelRadius, d.rim, d.spokes);
    art::CarWheel(p, d.front, d.wheelRadius, d.rim, d.spokes);
    return c.image;
}

}  // namespace

CarArtInfo MakeCarInfo(int index) {
    // Clamped here as well as in `DesignAt`, so that the number in the names belongs to the design
    // used: 12 gives the rocket's data and "car8/", not "car12/".
    index = std::clamp(index, 0, kCarCount - 1);
    const CarDesign& d = DesignAt(index);
    std::string prefix = "car" + std::to_string(index) + "/";
    CarArtInfo info;
    info.title = d.title;
    info.pixelsPerUnit = kPpu;
    // The corners' third number is dropped, so the collider has sharp corners where the picture's
    // are rounded.
    for (const Corner& c : d.shell()) info.chassis.push_back({c.x, c.y});
    // Counter-clockwise (positive area with y up).
    float area = 0;
    // Sums the cross products of neighbouring corners, wrapping from the last to the first, which
    // gives twice the signed area. For the rover's four corners this is -4.648, negative because
    // they are listed clockwise, so the list is reversed.
    for (size_t k = 0; k < info.chassis.size(); ++k) {
        Pt a = info.chassis[k], b = info.chassis[(k + 1) % info.chassis.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(info.chassis.begin(), info.chassis.end());
    info.roofCentre = d.roofCentre;
    info.roofSize = d.roofSize;
    info.rearWheel = d.rear;
    info.frontWheel = d.front;
    info.wheelRadius = d.wheelRadius;
    info.body = prefix + "body";
    info.roof = prefix + "roof";
    info.wheel = prefix + "wheel";
    info.mini = prefix + "mini";
    info.preview = prefix + "preview";
    return info;
}

Image PaintCarPicture(int index, float widthPx) {
    const CarDesign& d = DesignAt(index);
    Box b = WholeCar(d);
    // Dividing by the extent plus both margins makes `MakeCanvas` arrive at the requested width
    // again, up to rounding. The scale therefore differs per car: at 120 pixels the buggy gets
    // about 27.3 pixels per unit and the wider monster truck about 23.3.
    return PaintWholeCar(d, widthPx / (b.x1 - b.x0 + 2 * kMargin));
}

std::vector<ArtJob> CarArtJobs() {
    std::vector<ArtJob> jobs;
    for (int i = 0; i < kCarCount; ++i) {
        CarArtInfo info = MakeCarInfo(i);
        // Each job captures `i` by value because it may be run after the loop has ended; a
        // reference would then dangle.
        jobs.push_back({info.body, [i] {
                            const CarDesign& d = DesignAt(i);
                            CarCanvas c = MakeCanvas(d.body, kPpu);
                            Painter p(c.image);
                            ToCarSpace(p, c.origin, kPpu);
                            d.drawBody(p, d);
                            ArtEntry e;
                            // The painter draws into `c.image`, so all drawing has to be finished
                            // before the image is moved out.
                            e.image = std::move(c.image);
                            e.pixelsPerUnit = kPpu;
                            e.pivot = c.origin;
                            return e;
                        }});
        jobs.push_back(
            {info.roof, [i] {
                 const CarDesign& d = DesignAt(i);
                 CarCanvas c = MakeCanvas(d.roof, kPpu);
                 Painter p(c.image);
                 ToCarSpace(p, c.origin, kPpu);
                 d.drawRoof(p, d);
                 ArtEntry e;
                 e.pixelsPerUnit = kPpu;
                 // Moves the pivot from the car's origin to `roofCentre`, with y subtracted
                 // because rows run downwards. The buggy's origin pixel (80, 118.4) becomes (65.6,
                 // 20.8). Taking the middle of the picture would not do for every car: the monster
                 // truck's painted extent is centred at y 1.58 but its roof at 1.55.
                 e.pivot = {c.origin.x + d.roofCentre.x * kPpu, c.origin.y - d.roofCentre.y * kPpu};
                 e.image = std::move(c.image);
                 return e;
             }});
        jobs.push_back({info.wheel, [i] {
                            const CarDesign& d = DesignAt(i);
                            float r = d.wheelRadius;
                            // The box is centred on the hub, which makes the canvas origin the
                            // wheel's pivot. A radius of 0.62 gives (1.24 + 0.24) * 80 = 118.4, so
                            // 119 pixels each way.
                            CarCanvas c = MakeCanvas({-r, -r, r, r}, kPpu);
                            Painter p(c.image);
                            ToCarSpace(p, c.origin, kPpu);
                            art::CarWheel(p, {0, 0}, r, d.rim, d.spokes);
                            ArtEntry e;
                            e.image = std::move(c.image);
                            e.pixelsPerUnit = kPpu;
                            e.pivot = c.origin;
                            return e;
                        }});
        // The whole-car pictures are fitted to a width instead of using `kPpu`, and
        // `PaintCarPicture` returns the image without its origin pixel, so they cannot be lined up
        // with the part pictures.
        jobs.push_back({info.mini, [i] { return Centred(PaintCarPicture(i, 120.f)); }});
        jobs.push_back({info.preview, [i] { return Centred(PaintCarPicture(i, 420.f)); }});
    }
    return jobs;
}

}  // namespace dw
