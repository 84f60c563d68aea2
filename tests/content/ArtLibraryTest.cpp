/*
 * Checks the generated pictures, and the layout data that goes with them, by sampling pixels. The
 * fixture generates one library for the whole suite and hands it out read-only, so its tests can
 * run in any order. Names come from a full expected list, and car, wheel and lamp positions are
 * turned into pixels through each picture's pivot and scale. The thread-count test stands apart,
 * since it needs two libraries of its own.
 */
#include "content/art/ArtLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/art/IconArt.h"
#include "content/art/PickupArt.h"
#include "content/art/RewardArt.h"
#include "platform/core/Log.h"
#include "support/CapturingLogSink.h"

namespace dw {
namespace {

class ArtLibraryTest : public ::testing::Test {
  protected:
    // Runs once before the suite's first test, so the cost of drawing every picture is paid once
    // and not per test. The pointer is null outside the suite's run, so Lib() is valid only from
    // inside a test.
    static void SetUpTestSuite() { lib_ = new ArtLibrary(ArtLibrary::Generate()); }
    static void TearDownTestSuite() {
        delete lib_;
        lib_ = nullptr;
    }
    static const ArtLibrary& Lib() { return *lib_; }

    // Alpha of the body picture at car point (x, y).
    static int BodyAlpha(const ArtEntry& body, float ppu, Pt at) {
        // Car y grows upwards and image rows grow downwards, hence the minus. With the pivot at
        // (100, 60) and 50 pixels per unit, car point (1, 0.5) reads pixel (150, 35).
        return body.image.At(int(body.pivot.x + at.x * ppu), int(body.pivot.y - at.y * ppu)).a;
    }

  private:
    static ArtLibrary* lib_;
};

ArtLibrary* ArtLibraryTest::lib_ = nullptr;

// The list has to be complete, not a sample: its count of distinct names is compared with the
// library's size, so a new picture needs an entry here too.
std::vector<std::string> ExpectedNames() {
    std::vector<std::string> names = {"coin",
                                      "gear_icon",
                                      "oil_icon",
                                      "checkpoint",
                                      "checkpoint_passed",
                                      "finish_flag",
                                      "prize_node",
                                      "boost",
                                      "crate",
                                      "rock0",
                                      "rock1",
                                      "rock2",
                                      "rock3",
                                      "zone_slow",
                                      "zone_normal",
                                      "lights/housing",
                                      "lights/off",
                                      "lights/red",
                                      "lights/green",
                                      "fx/smoke",
                                      "fx/dust",
                                      "fx/spark",
                                      "fx/streak",
                                      "fx/splinter",
                                      "fx/star",
                                      "wheel/fortune",
                                      "wheel/spinner",
                                      "wheel/pointer",
                                      "wheel/hub",
                                      "ui/panel",
                                      "ui/panel_dark",
                                      "ui/panel_inset",
                                      "ui/banner",
                                      "ui/button_disabled",
                                      "ui/tab_on",
                                      "ui/tab_off",
                                      "ui/slider_track",
                                      "ui/slider_fill",
                                      "ui/slider_handle",
                                      "ui/checkbox_on",
                                      "ui/checkbox_off",
                                      "ui/star",
                                      "ui/star_empty",
                                      "ui/joystick_base",
                                      "ui/joystick_knob",
                                      "hud/gas",
                                      "hud/reverse",
                                      "hud/rotate_left",
                                      "hud/rotate_right",
                                      "hud/boost",
                                      "app/icon"};
    for (const char* s : {"daily/tyre", "daily/platform", "daily/ice", "daily/spinner",
                          "daily/moon", "daily/plank", "daily/plank_ice", "tutorial/joysticks",
                          "tutorial/buttons_drive", "tutorial/buttons_tilt"})
        names.push_back(s);
    for (int t = 1; t <= 3; ++t)
        for (const char* s : {"/closed", "/open"})
            names.push_back("toolbox" + std::to_string(t) + s);
    // Seven colours, two shapes and two states give 28 names.
    for (const char* c : {"green", "blue", "orange", "red", "purple", "yellow", "teal"})
        for (const char* kind : {"ui/button_", "ui/round_"}) {
            names.push_back(std::string(kind) + c);
            names.push_back(std::string(kind) + c + "_pressed");
        }
    for (const std::string& g : art::GlyphNames()) {
        names.push_back("icon/" + g);
        names.push_back("button/" + g);
    }
    // A name here may also come from the glyph loop above. Repeats are harmless, because the final
    // count goes through a set.
    for (const char* g : {"pause", "play", "retry", "home", "sound_on", "sound_off", "settings",
                          "back", "close", "check", "lock", "car", "map", "stats", "shop",
                          "calendar", "wheel", "gamepad", "joystick"})
        names.push_back(std::string("button/") + g);
    // Names are taken from the car data itself, so the test also proves that each picture the data
    // refers to was drawn. The theme loop below does the same.
    for (int i = 0; i < kCarCount; ++i) {
        CarArtInfo c = MakeCarInfo(i);
        names.insert(names.end(), {c.body, c.roof, c.wheel, c.mini, c.preview});
    }
    for (int i = 0; i < kThemeCount; ++i) {
        ThemeInfo t = MakeThemeInfo(i);
        names.insert(names.end(), {t.sky, t.hillLayers[0], t.hillLayers[1], t.hillLayers[2],
                                   t.ground, t.edge, t.thumb, t.skyObject});
    }
    return names;
}

TEST_F(ArtLibraryTest, EveryPictureExistsWithSaneSizeAndContent) {
    const std::vector<std::string> expected = ExpectedNames();
    for (const std::string& name : expected) {
        const ArtEntry* e = Lib().Find(name);
        ASSERT_NE(e, nullptr) << name;
        const Image& img = e->image;
        EXPECT_GE(img.width, 8) << name;
        EXPECT_GE(img.height, 8) << name;
        EXPECT_LE(img.width, 2048) << name;
        EXPECT_LE(img.height, 2048) << name;
        // Not blank: something visible, in more than one colour or opacity.
        std::set<uint32_t> colours;
        // Every second pixel in both directions, a quarter of the picture, is enough to find two
        // colours and keeps the loop short.
        for (int y = 0; y < img.height; y += 2)
            for (int x = 0; x < img.width; x += 2) {
                Rgba p = img.At(x, y);
                // Fully transparent pixels are left out, so colour hidden under zero alpha can't
                // make a blank picture pass. The four channels pack into one number: (255, 128, 0,
                // 255) becomes 0xFF8000FF.
                if (p.a > 0)
                    colours.insert(uint32_t(p.r) << 24 | uint32_t(p.g) << 16 | uint32_t(p.b) << 8 |
                                   p.a);
            }
        EXPECT_GT(colours.size(), 1u) << name;
        EXPECT_GT(e->pixelsPerUnit, 0.f) << name;
        // The borders must leave at least one column and one row between them for the stretched
        // middle.
        if (e->border.Any()) {
            EXPECT_LT(e->border.left + e->border.right, img.width) << name;
            EXPECT_LT(e->border.top + e->border.bottom, img.height) << name;
        }
    }
    // Together with the lookups above this works both ways: a missing picture fails there, an
    // unlisted one fails here.
    EXPECT_EQ(Lib().Size(), std::set<std::string>(expected.begin(), expected.end()).size());
}

TEST_F(ArtLibraryTest, UnknownNameGivesEmptyPictureAndAnError) {
    // Must exist before the lookups to catch their error. The console is switched off meanwhile so
    // that an expected error doesn't show in the test output, and switched on again at the end.
    CapturingLogSink log;
    Log::SetConsole(false);
    EXPECT_EQ(Lib().Find("no/such"), nullptr);
    EXPECT_TRUE(Lib().Get("no/such").Empty());
    EXPECT_TRUE(log.HasError("No picture named no/such"));
    Log::SetConsole(true);
}

TEST_F(ArtLibraryTest, CarCollidersSitUnderTheArt) {
    for (int i = 0; i < kCarCount; ++i) {
        const CarArtInfo& car = Lib().Car(i);
        SCOPED_TRACE(car.title);
        const ArtEntry& body = *Lib().Find(car.body);
        const float ppu = car.pixelsPerUnit;
        // BodyAlpha is given the car's scale to read the body's image, so the two must be equal
        // for the samples below to land on the right pixels.
        EXPECT_EQ(body.pixelsPerUnit, ppu);
        // The chassis outline runs counter-clockwise round the body panel, and what it
        // covers is painted (away from the wheel arches, which the wheels fill).
        ASSERT_GE(car.chassis.size(), 3u);
        // The loop finds the outline's bounding box and twice its signed area. The sum is positive
        // when the points run counter-clockwise with y up: the unit square (0,0), (1,0), (1,1),
        // (0,1) gives 0 + 1 + 1 + 0 = 2.
        Pt lo = car.chassis[0], hi = car.chassis[0];
        float area = 0;
        for (size_t k = 0; k < car.chassis.size(); ++k) {
            Pt a = car.chassis[k], b = car.chassis[(k + 1) % car.chassis.size()];
            area += a.x * b.y - b.x * a.y;
            lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
            hi = {std::max(hi.x, a.x), std::max(hi.y, a.y)};
        }
        EXPECT_GT(area, 0.f);
        auto inside = [&](Pt q) {  // even-odd crossing test
            bool in = false;
            // j trails k by one and starts at the last point, so the closing edge is tested as
            // well.
            for (size_t k = 0, j = car.chassis.size() - 1; k < car.chassis.size(); j = k++) {
                Pt a = car.chassis[k], b = car.chassis[j];
                // Counts edges that cross q's height to the right of q; an odd count means inside.
                // A level edge fails the first condition, so the division by b.y - a.y never sees
                // zero.
                if ((a.y > q.y) != (b.y > q.y) &&
                    q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
                    in = !in;
            }
            return in;
        };
        // The extra 0.2 units around each wheel keep the cut-out of the arch, which is wider than
        // the wheel, out of the count.
        auto nearWheel = [&](Pt q) {
            for (Pt w : {car.rearWheel, car.frontWheel})
                if (std::hypot(q.x - w.x, q.y - w.y) < car.wheelRadius + 0.2f) return true;
            return false;
        };
        int samples = 0, painted = 0;
        for (float y = lo.y; y <= hi.y; y += 0.05f)
            for (float x = lo.x; x <= hi.x; x += 0.05f) {
                if (!inside({x, y}) || nearWheel({x, y})) continue;
                ++samples;
                painted += BodyAlpha(body, ppu, {x, y}) > 100;
            }
        // Guards the ratio below, which would say little if the outline were tiny or lay almost
        // wholly by the wheels.
        EXPECT_GT(samples, 100);
        // The 3% of slack allows for samples on the outline's edge, where truncation to a pixel
        // can fall just outside the paint. Of 1000 samples, more than 970 must be painted.
        EXPECT_GT(painted, samples * 0.97) << painted << " of " << samples;
        // The wheel picture is the wheel's size, and the roof box covers painted roof.
        const ArtEntry& wheel = *Lib().Find(car.wheel);
        // The picture has a margin of 0.12 units on each side of the wheel: a radius of 0.4 at 100
        // pixels per unit gives 2 * 0.52 * 100 = 104 pixels, give or take 2 for rounding. The next
        // check reads a point straight above the hub at 85% of the radius, which must be almost
        // opaque.
        EXPECT_NEAR(wheel.image.width, 2 * (car.wheelRadius + 0.12f) * ppu, 2.f);
        EXPECT_GT(
            wheel.image.At(int(wheel.pivot.x), int(wheel.pivot.y - car.wheelRadius * ppu * 0.85f))
                .a,
            200);
        const ArtEntry& roof = *Lib().Find(car.roof);
        EXPECT_GT(roof.image.At(int(roof.pivot.x), int(roof.pivot.y)).a, 200);
        // Cars face towards positive x, and the rear wheel's centre lies below the lowest point of
        // the chassis.
        EXPECT_LT(car.rearWheel.x, car.frontWheel.x);
        EXPECT_LT(car.rearWheel.y, lo.y);
    }
}

TEST_F(ArtLibraryTest, HillRowsAndEdgeStripsTileHorizontally) {
    for (int i = 0; i < kThemeCount; ++i) {
        const ThemeInfo& t = Lib().Theme(i);
        std::vector<std::string> tiles = {t.hillLayers[0], t.hillLayers[1], t.hillLayers[2], t.edge,
                                          t.ground};
        for (const std::string& name : tiles) {
            const Image& img = Lib().Get(name);
            // The last column must run on into the first as smoothly as the columns next
            // to the seam run on into each other.
            double seam = 0, inner = 0;
            for (int y = 0; y < img.height; ++y) {
                auto diff = [&](int x0, int x1) {
                    Rgba a = img.At(x0, y), b = img.At(x1, y);
                    return std::abs(a.a - b.a) + std::abs(a.r - b.r) + std::abs(a.g - b.g) +
                           std::abs(a.b - b.b);
                };
                seam += diff(img.width - 1, 0);
                // Averages the steps on both sides of the seam, so the seam is judged by how busy
                // the picture is right there.
                inner += 0.5 * (diff(img.width - 2, img.width - 1) + diff(0, 1));
            }
            // The 2 per row lets a nearly flat picture pass when its inner difference is close to
            // 0. At 100 rows and an inner sum of 150 the seam may reach just under 500.
            EXPECT_LT(seam, inner * 2 + img.height * 2.0) << name;
        }
        // Hills are see-through at the top and solid at the bottom.
        const Image& near = Lib().Get(t.hillLayers[2]);
        EXPECT_EQ(near.At(near.width / 2, near.height - 1).a, 255);
        EXPECT_EQ(Lib().Get(t.sky).At(0, 0).a, 255);
    }
}

TEST_F(ArtLibraryTest, WheelSectorsFollowTheDocumentedLayout) {
    for (int n : {6, 8}) {
        Image disc = MakeWheelDisc(n, 256);
        std::vector<Rgba> centres;
        for (int i = 0; i < n; ++i) {
            // Centre of sector i: i * 360 / n counter-clockwise from the top.
            float a = (90.f + 360.f * float(i) / float(n)) * 3.14159265f / 180.f;
            // Samples 70 pixels from the disc's centre at (128, 128). Sector 0 is at 90 degrees,
            // about pixel (128, 58); with 8 sectors, sector 2 is at 180 degrees, about (58, 128),
            // on the left.
            centres.push_back(disc.At(int(128 + 70 * std::cos(a)), int(128 - 70 * std::sin(a))));
        }
        for (int i = 0; i < n; ++i) {
            // The remainder wraps round, so the last sector is also compared with the first, its
            // neighbour on the disc.
            Rgba a = centres[size_t(i)], b = centres[size_t((i + 1) % n)];
            EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 40)
                << n << " sectors, " << i;
        }
        // Sector 0, under the pointer at the top, is the red one.
        EXPECT_GT(centres[0].r, centres[0].g + 60);
    }
}

TEST_F(ArtLibraryTest, StartLampsSitOnTheirSockets) {
    const ArtEntry& housing = *Lib().Find("lights/housing");
    StartLightsLayout layout = MakeStartLightsLayout();
    for (Pt lamp : layout.lamps) {
        // Lamp positions are in units from the housing's pivot with y up, so they need the same
        // flip as the car points.
        int x = int(housing.pivot.x + lamp.x * housing.pixelsPerUnit);
        int y = int(housing.pivot.y - lamp.y * housing.pixelsPerUnit);
        Rgba socket = housing.image.At(x, y);
        EXPECT_EQ(socket.a, 255);
        EXPECT_LT(socket.r + socket.g + socket.b, 200);  // the dark socket
    }
    // With y up, lamp 0 is the higher one; swapped lamps would still pass the socket checks, which
    // treat all lamps alike.
    EXPECT_GT(layout.lamps[0].y, layout.lamps[2].y);
}

TEST_F(ArtLibraryTest, ContactSheetShowsEveryPicture) {
    Image sheet = MakeContactSheet(Lib(), 64, 10);
    EXPECT_EQ(sheet.width, 640);
    // Rounds up to whole rows of ten cells: 123 pictures need (123 + 9) / 10 = 13 rows, 832
    // pixels.
    EXPECT_EQ(sheet.height, int((Lib().Size() + 9) / 10) * 64);
    EXPECT_TRUE(sheet.AnyVisible());
}

TEST(ArtLibraryThreadsTest, PicturesDoNotDependOnTheThreadCount) {
    ArtLibrary one = ArtLibrary::Generate(1);
    ArtLibrary many = ArtLibrary::Generate(4);
    // Names are compared first, order included, because the loop then looks up the first library's
    // names in both. Pixels must match byte for byte.
    ASSERT_EQ(one.Names(), many.Names());
    for (const std::string& name : one.Names())
        ASSERT_EQ(one.Get(name).rgba, many.Get(name).rgba) << name;
}

}  // namespace
}  // namespace dw
