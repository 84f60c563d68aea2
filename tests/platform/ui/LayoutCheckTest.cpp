/*
 * Runs the layout check over small canvases and compares what it reports. The first test is a
 * table: each case builds its widgets in a new fixture and expects either no problem or exactly
 * one, of a given kind and at a given path. The second looks at the list of visible widgets
 * instead and checks their rects in a window larger than the reference size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UiFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/TtfTextRasterizer.h"
#include "platform/ui/UiFactory.h"

namespace dw {
namespace {

using Kind = ui::LayoutProblem::Kind;
using ui::Placement;

// Turns the problems into readable lines, so a failed case prints what the check found and not
// just how many.
std::vector<std::string> Lines(const ui::LayoutReport& r) {
    std::vector<std::string> out;
    for (const auto& p : r.problems) out.push_back(p.Line());
    return out;
}

// Each case lays out a few widgets and names the one problem (or none) the check reports.
TEST(LayoutCheck, FindsWhatAPlayerWouldSeeGoWrong) {
    // An empty kind means that the layout must pass; the path is then not compared.
    struct Case {
        const char* what;
        std::function<void(SceneObject& canvas)> build;
        std::optional<Kind> kind;
        std::string path;
    };
    const ui::Look plain{"", Color::White()};
    const Case cases[] = {
        {"a button off the right edge",
         [&](SceneObject& c) {
             // The anchor also sets which point of the button is placed, here its top-right
             // corner. An offset of 60 puts the button from 1240 to 1340 on a canvas 1280 wide.
             ui::MakeButton(c, "Off", "", {{1.f, 0.f}, {60.f, 10.f}, {100.f, 50.f}}, plain);
         },
         Kind::Outside, "Canvas/Off"},
        {"a button inside, touching the edge",
         [&](SceneObject& c) {
             // The right edge lands exactly on the canvas edge, which still counts as inside.
             ui::MakeButton(c, "Edge", "", {{1.f, 0.f}, {0.f, 0.f}, {100.f, 50.f}}, plain);
         },
         std::nullopt, ""},
        {"two buttons over each other",
         [&](SceneObject& c) {
             // A spans 100 to 300 across and 100 to 180 down, B 250 to 450 and 120 to 200, so they
             // share 50 x 60 units. The pair is reported once, under the first button's path.
             ui::MakeButton(c, "A", "", {{0.f, 0.f}, {100.f, 100.f}, {200.f, 80.f}}, plain);
             ui::MakeButton(c, "B", "", {{0.f, 0.f}, {250.f, 120.f}, {200.f, 80.f}}, plain);
         },
         Kind::Overlap, "Canvas/A"},
        {"side by side buttons",
         [&](SceneObject& c) {
             // A ends at 300, where B begins: a shared edge is no overlap.
             ui::MakeButton(c, "A", "", {{0.f, 0.f}, {100.f, 100.f}, {200.f, 80.f}}, plain);
             ui::MakeButton(c, "B", "", {{0.f, 0.f}, {300.f, 100.f}, {200.f, 80.f}}, plain);
         },
         std::nullopt, ""},
        {"a button under a modal panel's backdrop is out of play",
         [&](SceneObject& c) {
             // Below and Ok share 150 x 60 units, but the panel between them takes Below out of
             // the comparison.
             ui::MakeButton(c, "Below", "", {{0.f, 0.f}, {100.f, 100.f}, {200.f, 80.f}}, plain);
             auto& panel = ui::MakePanel(c, "Panel", {"", Color{0, 0, 0, 0.5f}});
             ui::MakeButton(panel.gameObject(), "Ok", "", {{0.f, 0.f}, {150.f, 120.f}, {200.f, 80.f}},
                            plain);
         },
         std::nullopt, ""},
        {"a button inside a card button",
         [&](SceneObject& c) {
             // Buy lies wholly within Card and is its child, so this overlap is accepted, unlike
             // that of the siblings A and B.
             auto& card =
                 ui::MakeButton(c, "Card", "", {{0.f, 0.f}, {100.f, 100.f}, {300.f, 300.f}}, plain);
             ui::MakeButton(card.gameObject(), "Buy", "", {{0.5f, 1.f}, {0.f, -10.f}, {120.f, 50.f}},
                            plain);
         },
         std::nullopt, ""},
        {"a long text in a short box",
         [&](SceneObject& c) {
             // With wrapping off the text stays on one line and runs past the 120 units of its
             // box.
             ui::MakeText(c, "Long", "Coins value: 1050", 28.f, {{0.f, 0.f}, {10.f, 10.f}, {120.f, 40.f}})
                 .SetWordWrap(false);
         },
         Kind::TextOverflow, "Canvas/Long"},
        {"a wrapped text taller than its box",
         [&](SceneObject& c) {
             // Wrapping stays on here, so the width is kept and the lines run out of the 40 units
             // of height instead.
             ui::MakeText(c, "Tall", "one two three four five six", 28.f,
                          {{0.f, 0.f}, {10.f, 10.f}, {120.f, 40.f}});
         },
         Kind::TextOverflow, "Canvas/Tall"},
        {"a text whose box sticks out of the pill it is written on",
         [&](SceneObject& c) {
             // The text's box starts 10 units into a pill 150 wide and is 260 wide, so it ends 120
             // units beyond it. The problem is reported for the text, not for the pill.
             auto& pill = ui::MakeImage(c, "Pill", {{0.f, 0.f}, {10.f, 10.f}, {150.f, 50.f}}, plain);
             ui::MakeText(pill.gameObject(), "Value", "1 000 000", 28.f,
                          {{0.f, 0.5f}, {10.f, 0.f}, {260.f, 50.f}}, ui::TextAnchor::MiddleLeft);
         },
         Kind::TextOverflow, "Canvas/Pill/Value"},
        {"a caption below its icon and a text that fits",
         [&](SceneObject& c) {
             // The caption starts 84 units down, below an icon 80 high. A text clear of its parent
             // picture is not held to that picture's bounds, unlike the one on the pill.
             auto& icon = ui::MakeImage(c, "Icon", {{0.f, 0.f}, {100.f, 100.f}, {80.f, 80.f}}, plain);
             ui::MakeText(icon.gameObject(), "Caption", "Joysticks", 24.f,
                          {{0.f, 0.f}, {-40.f, 84.f}, {160.f, 34.f}});
             ui::MakeText(c, "Fits", "Gears", 28.f, {{0.f, 0.f}, {300.f, 10.f}, {200.f, 40.f}});
         },
         std::nullopt, ""},
    };
    ui::TtfTextRasterizer text;
    for (const Case& c : cases) {
        // A new fixture for each case keeps one case's widgets out of the next one's report.
        test::UiFixture f([&](Scene&, SceneObject& canvas) { c.build(canvas); });
        const ui::LayoutReport r = ui::CheckLayout(f.engine(), *f.ui, &text);
        if (!c.kind) {
            EXPECT_TRUE(r.problems.empty()) << c.what << ": " << ::testing::PrintToString(Lines(r));
            continue;
        }
        // An assertion rather than an expectation, because the lines below read the first problem.
        // A failure here ends the test, and the cases after it do not run.
        ASSERT_EQ(r.problems.size(), 1u) << c.what << ": " << ::testing::PrintToString(Lines(r));
        EXPECT_EQ(r.problems[0].kind, *c.kind) << c.what;
        EXPECT_EQ(r.problems[0].path, c.path) << c.what;
    }
}

TEST(LayoutCheck, ListsVisibleWidgetsInWindowPixels) {
    test::UiFixture f([](Scene&, SceneObject& canvas) {
        ui::MakeButton(canvas, "Go", "", {{1.f, 1.f}, {-20.f, -20.f}, {100.f, 50.f}},
                       {"", Color::White()});
        ui::MakeImage(canvas, "Hidden", {{0.f, 0.f}, {}, {10.f, 10.f}}, {"", Color::White()})
            .gameObject()
            .SetActive(false);
    });
    // Twice the reference size of 1280 x 720, so each unit becomes two pixels.
    f.ui->SetScreenSize({2560.f, 1440.f});
    const ui::LayoutReport r = ui::CheckLayout(f.engine(), *f.ui, nullptr);
    // The inactive image is left out of the list.
    ASSERT_EQ(r.widgets.size(), 1u);
    EXPECT_EQ(r.widgets[0].path, "Canvas/Go");
    // The button's right edge sits 20 units, or 40 pixels, inside the window, and its 100 units of
    // width are 200 pixels: 2560 - 40 - 200 = 2320.
    EXPECT_NEAR(r.widgets[0].rect.x, 2560 - 40 - 200, 1e-3f);
    EXPECT_NEAR(r.widgets[0].rect.y, 1440 - 40 - 100, 1e-3f);
    EXPECT_NEAR(r.widgets[0].rect.w, 200, 1e-3f);
}

}  // namespace
}  // namespace dw
