/*
 * Checks where widgets land on screen once anchors, pivots, nesting, scaling and rotation have
 * been applied. Each layout test builds widgets under a canvas through the fixture, finds them by
 * path, changes a parent, the window size or a rotation, and compares the resulting screen
 * rectangle or corners with hand-worked numbers. Screen coordinates start at the top left with y
 * growing downwards, and the reference size is 1280 by 720.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

using ui::Placement;

void ExpectRect(const RectF& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.w, w, 1e-3f);
    EXPECT_NEAR(r.h, h, 1e-3f);
}

TEST(CanvasScale, MatchesWidthAndHeightHalfAndHalf) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    // With a match of 0.5 the scale is the geometric mean of the two ratios. For 1000x1000 they
    // are 0.78125 and about 1.389, whose product 1.085 has the root 1.0417.
    const Case cases[] = {
        {{1280, 720}, 1.f},
        {{1920, 1080}, 1.5f},
        {{640, 360}, 0.5f},
        {{2560, 720}, std::sqrt(2.f)},  // twice as wide: halfway between 2 and 1 in log terms
        {{1000, 1000}, std::sqrt((1000.f / 1280.f) * (1000.f / 720.f))},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ui::Canvas::ScaleFor(c.screen, {1280, 720}, 0.5f), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y;
}

TEST(UiLayout, AnchorsPivotAndNestingFollowTheParent) {
    test::UiFixture f([](Scene&, SceneObject& canvas) {
        auto& panel =
            ui::MakeRectObject(canvas, "Panel", {{1.f, 0.f}, {-20.f, 30.f}, {400.f, 200.f}});
        ui::MakeRectObject(panel, "Corner", {{0.f, 1.f}, {10.f, -10.f}, {50.f, 40.f}});
        auto& fill = ui::MakeRectObject(panel, "Fill", {});
        fill.GetComponent<ui::UiRect>()->Stretch(5.f);
    });
    auto* panel = f.Find("Canvas/Panel")->GetComponent<ui::UiRect>();
    auto* corner = f.Find("Canvas/Panel/Corner")->GetComponent<ui::UiRect>();
    auto* fill = f.Find("Canvas/Panel/Fill")->GetComponent<ui::UiRect>();

    // Top-right anchor: the panel's own top-right corner sits 20 left of and 30 below it.
    ExpectRect(panel->ScreenRect(), 1280 - 20 - 400, 30, 400, 200);
    // The panel's left edge is 860 and its bottom 230. The bottom-left anchor puts the corner's
    // lower edge 10 above that, at 220, so its top is 180.
    ExpectRect(corner->ScreenRect(), 860 + 10, 30 + 200 - 10 - 40, 50, 40);
    // Stretch(5) insets each side by 5, so 400 by 200 becomes 390 by 190.
    ExpectRect(fill->ScreenRect(), 865, 35, 390, 190);

    panel->anchoredPosition = {-100.f, 100.f};
    // No frame is stepped here: the child's rectangle must follow the parent's new position on the
    // next read.
    ExpectRect(corner->ScreenRect(), 780 + 10, 100 + 150, 50, 40);

    // Scaling the parent about its pivot (its top-right corner) scales the children too.
    f.Find("Canvas/Panel")->SetLocalScale({0.5f, 0.5f, 1.f});
    ExpectRect(panel->ScreenRect(), 1180 - 200, 100, 200, 100);
    // The 5 unit inset halves along with the size, giving 2.5 from the panel's new left edge at
    // 980.
    ExpectRect(fill->ScreenRect(), 980 + 2.5f, 102.5f, 195, 95);
}

TEST(UiLayout, AnotherWindowSizeScalesTheWholeLayout) {
    test::UiFixture f([](Scene&, SceneObject& canvas) {
        ui::MakeRectObject(canvas, "Centre", {{0.5f, 0.5f}, {0.f, 0.f}, {200.f, 100.f}});
        ui::MakeRectObject(canvas, "BottomLeft", {{0.f, 1.f}, {20.f, -20.f}, {100.f, 100.f}});
    });
    f.ui->SetScreenSize({1920.f, 1080.f});
    f.Frame();
    ExpectRect(f.Find("Canvas/Centre")->GetComponent<ui::UiRect>()->ScreenRect(), 960 - 150,
               540 - 75, 300, 150);
    ExpectRect(f.Find("Canvas/BottomLeft")->GetComponent<ui::UiRect>()->ScreenRect(), 30,
               1080 - 30 - 150, 150, 150);

    // A square window: the canvas spans more reference units vertically, and anchored
    // widgets stay at their edges.
    f.ui->SetScreenSize({1000.f, 1000.f});
    f.Frame();
    // About 1.0417. The widget's top lies 20 + 100 units above the bottom edge, so at 1000 - 125 =
    // 875.
    const float s = ui::Canvas::ScaleFor({1000, 1000}, {1280, 720}, 0.5f);
    ExpectRect(f.Find("Canvas/BottomLeft")->GetComponent<ui::UiRect>()->ScreenRect(), 20 * s,
               1000 - 120 * s, 100 * s, 100 * s);
}

TEST(UiLayout, RotationTurnsCounterClockwiseAboutThePivot) {
    test::UiFixture f([](Scene&, SceneObject& canvas) {
        ui::MakeRectObject(canvas, "Bar", {{0.5f, 0.5f}, {}, {200.f, 20.f}});
    });
    SceneObject* bar = f.Find("Canvas/Bar");
    bar->SetLocalRotation(90.f);
    Vec2 c[4];
    // Unrotated, the top-left corner is (-100, -10) from the centre. A quarter turn takes it to
    // (-10, 100), which is (630, 460) on screen.
    bar->GetComponent<ui::UiRect>()->ScreenCorners(c);
    // The top-left corner (left end) swings down below the centre: counter-clockwise on screen.
    EXPECT_NEAR(c[0].x, 640 - 10, 1e-3f);
    EXPECT_NEAR(c[0].y, 360 + 100, 1e-3f);
    EXPECT_TRUE(bar->GetComponent<ui::UiRect>()->ContainsScreenPoint({640, 440}));
    // Inside the bar before the turn, when it reached from 540 to 740 across, but outside the
    // upright bar, which spans 630 to 650.
    EXPECT_FALSE(bar->GetComponent<ui::UiRect>()->ContainsScreenPoint({720, 360}));
}

}  // namespace
}  // namespace dw
