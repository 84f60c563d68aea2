/*
 * Checks that outlines are split into convex pieces which cover them exactly, first as plain
 * geometry and then in a running physics world. A set of outlines, wound both ways and from four
 * points to about two thousand, goes through one parameterised test of corner, size and area
 * rules. Separate tests cover welding, the point-inside check and a trigger made of many pieces.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/physics/PolygonDecomposition.h"

namespace dw {
namespace {

// Positive when a, b, c turn left, negative when they turn right and zero when they lie on a line:
// (0,0), (1,0), (1,1) gives 1.
float Cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

struct OutlineCase {
    const char* name;
    std::vector<Vec2> outline;
};

// A counterclockwise comb with a solid base up to y = 1, tips at y = 3 on even x and notches at
// odd x. Comb(3) runs from x = 0 to 6 and has 2 + 2 * 3 + 1 = 9 points.
std::vector<Vec2> Comb(int teeth) {
    std::vector<Vec2> pts{{0.f, 0.f}, {2.f * teeth, 0.f}};
    for (int i = teeth; i > 0; --i) {
        pts.push_back({2.f * i, 3.f});
        pts.push_back({2.f * i - 1.f, 1.f});
    }
    pts.push_back({0.f, 3.f});
    return pts;
}

std::vector<OutlineCase> Cases() {
    return {
        {"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"ClockwiseEll", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}},
        {"CollinearRuns", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}, {0, 1}}},
        {"Comb", Comb(20)},
        {"Terrain", test::TerrainOutline(0.f, 1000.f, 2000,
                                         [](float x) { return 3.f * std::sin(0.05f * x); })},
    };
}

class Decomposition : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Decomposition, CoversTheOutlineWithSmallConvexPieces) {
    const auto& outline = GetParam().outline;
    const auto pieces = polygon::DecomposeConvex(outline, 8);
    ASSERT_FALSE(pieces.empty());
    double area = 0.0;
    for (const auto& piece : pieces) {
        ASSERT_GE(piece.size(), 3u);
        ASSERT_LE(piece.size(), 8u);
        // Each corner of a counterclockwise convex piece turns left or goes straight on; the small
        // negative limit allows for float rounding on straight runs.
        for (size_t i = 0; i < piece.size(); ++i)
            ASSERT_GE(Cross(piece[i], piece[(i + 1) % piece.size()], piece[(i + 2) % piece.size()]),
                      -1e-4f)
                << "reflex corner";
        // Summed with its sign, so a piece wound clockwise would lower the total and fail the
        // comparison below. The outline's own area needs fabs because some of the cases are
        // clockwise.
        area += polygon::SignedArea(piece);
    }
    const float expected = std::fabs(polygon::SignedArea(outline));
    EXPECT_NEAR(area, expected, expected * 1e-4);
    // Merging does its job: fewer pieces than the clipping's triangles.
    EXPECT_LT(pieces.size(), outline.size() - 2);
}

INSTANTIATE_TEST_SUITE_P(Outlines, Decomposition, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Polygon, WeldAndContains) {
    const std::vector<Vec2> pts{{0, 0}, {1e-4f, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1e-4f}};
    // Two of the six points lie 1e-4 from (0,0), inside the 1e-3 limit. One of them is the last
    // point, so welding must also compare the end of the list with its start.
    EXPECT_EQ(polygon::Weld(pts, 1e-3f).size(), 4u);
    EXPECT_TRUE(polygon::Contains(Comb(3), {2.f, 2.5f}));  // in a tooth
    EXPECT_TRUE(polygon::Contains(Comb(3), {1.f, 0.5f}));
    EXPECT_FALSE(polygon::Contains(Comb(3), {1.f, 2.5f}));  // in a notch
}

TEST(Polygon, TriggerOfManyPiecesEntersOnce) {
    test::PhysicsScene w;
    std::vector<std::string> log;
    SceneObject& zone = w.scene().CreateObject("Zone");
    auto& trigger = zone.AddComponent<PolygonCollider2D>(Comb(6), Collider2DDef{.isTrigger = true});
    // Makes sure the trigger really is made of several fixtures; with a single one the test would
    // prove nothing.
    ASSERT_GT(trigger.fixtures().size(), 3u);
    zone.AddComponent<test::TriggerLog>(&log);
    SceneObject& ball = w.scene().CreateObject("Ball");
    ball.SetPosition({-2.f, 0.5f});  // along the comb's solid base, across many pieces
    ball.AddComponent<Rigidbody2D>(Rigidbody2DDef{.gravityScale = 0.f, .velocity = {4.f, 0.f}});
    ball.AddComponent<CircleCollider2D>(0.4f);
    // 100 steps of 0.02 s at speed 4 move the ball 8 units, from x = -2 to 6, halfway along the
    // comb. Passing from one piece to the next must not log a second enter.
    w.Steps(100);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone<Ball"}));
}

}  // namespace
}  // namespace dw
