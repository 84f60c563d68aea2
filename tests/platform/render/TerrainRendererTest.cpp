#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/render/DrawContext.h"
#include "platform/render/TerrainRenderer.h"

namespace dw::test {
namespace {

// Hills 2,000 points long, one point every half unit from x = 0.
std::vector<Vec2> Hills(int n = 2000) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        const float x = i * 0.5f;
        pts.push_back({x, 2.f * std::sin(x * 0.2f) + std::sin(x * 1.3f) * 0.3f});
    }
    return pts;
}

TEST(TerrainSpanTest, BinarySearchKeepsOnePointBeyondEachSide) {
    TerrainRenderer t;
    t.SetSurface({{3.f, 0.f}, {0.f, 0.f}, {1.f, 1.f}, {2.f, 0.f}, {4.f, 1.f}}, -5.f);
    ASSERT_EQ(t.surface().front().x, 0.f);  // sorted by x
    struct Case {
        float x0, x1;
        int first, last;
    };
    for (const Case& c : {Case{1.5f, 2.5f, 1, 3}, Case{2.f, 2.f, 1, 3}, Case{-10.f, 0.5f, 0, 1},
                          Case{3.5f, 99.f, 3, 4}, Case{-9.f, 99.f, 0, 4}, Case{0.f, 1.f, 0, 2}}) {
        const auto span = t.VisibleSpan(c.x0, c.x1);
        EXPECT_EQ(span.first, c.first) << c.x0 << ".." << c.x1;
        EXPECT_EQ(span.last, c.last) << c.x0 << ".." << c.x1;
    }
    EXPECT_TRUE(t.VisibleSpan(5.f, 9.f).empty());
    EXPECT_TRUE(t.VisibleSpan(-9.f, -1.f).empty());
    EXPECT_FLOAT_EQ(t.SurfaceY(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(t.SurfaceY(-3.f), 0.f);
}

class TerrainDraw : public RenderFixture {
  protected:
    TerrainRenderer* terrain = nullptr;
    Camera* camera = nullptr;

    void Build(bool textured) {
        if (textured) {
            images["ground"] = Image(256, 256);
            images["edge"] = Image(256, 48);
        }
        build = [=, this](Scene& s) {
            camera = &AddMainCamera(s, {100.f, 1.f}, 5.f);
            SceneObject& ground = s.CreateObject("Ground");
            ground.tag = "Map";
            terrain = &ground.AddComponent<TerrainRenderer>();
            terrain->SetSurface(Hills(), -20.f);
            if (textured) {
                terrain->fillTexture = "ground";
                terrain->edgeTexture = "edge";
                terrain->fillTileSize = {2.56f, 2.56f};
                terrain->edgeTileLength = 2.f;
            }
        };
        Load();
        Frames(1);
    }

    // Every vertex the device got, mapped back to world x.
    std::vector<float> DrawnWorldX() const {
        std::vector<float> xs;
        const WorldView v = camera->view();
        for (const auto& d : device.draws())
            for (Vec2 p : d.positions) xs.push_back(v.PixelToWorld(p).x);
        return xs;
    }
};

TEST_F(TerrainDraw, FlatFillSendsOnlyTheVisibleSpan) {
    Build(false);
    // 1280 x 720 at size 5 shows x from 91.1 to 108.9: about 36 points, not 2,000.
    const auto span = terrain->VisibleSpan(100.f - 8.9f, 100.f + 8.9f);
    EXPECT_EQ(span.count(), 37);
    EXPECT_EQ(device.draws().size(), 2u);                     // fill, surface strip
    EXPECT_LE(terrain->lastVertexCount(), 6 * span.count());  // 2 per point, 4 per strip piece
    for (float x : DrawnWorldX()) {
        EXPECT_GE(x, 100.f - 8.9f - 0.5f);
        EXPECT_LE(x, 100.f + 8.9f + 0.5f);
    }

    // Following the camera, the span moves with it.
    camera->gameObject().SetPosition({600.f, 0.f, -10.f});
    Frames(1);
    for (float x : DrawnWorldX()) EXPECT_GE(x, 590.f);

    // Past the end of the ground nothing is drawn.
    camera->gameObject().SetPosition({2000.f, 0.f, -10.f});
    Frames(1);
    EXPECT_TRUE(device.draws().empty());
}

TEST_F(TerrainDraw, TiledFillStaysInsideEachRepeat) {
    Build(true);
    ASSERT_EQ(device.draws().size(), 2u);
    // Repeats of 2.56 units at 72 pixels a unit: drawn from the picture the first frame,
    // then, the size having stayed, from a copy of it at that size, 184 x 184 texels.
    EXPECT_EQ(device.draws()[0].texture, textures.Get("ground"));
    Frames(1);
    ASSERT_EQ(device.draws().size(), 2u);
    const auto& fill = device.draws()[0];
    EXPECT_EQ(fill.texture, textures.Resized("ground", 184, 184));
    EXPECT_GT(fill.indexCount, 0);
    // The camera sees about 7 x 4 repeats of the fill: a few hundred vertices at most.
    EXPECT_LT(terrain->lastVertexCount(), 1500);
    for (float x : DrawnWorldX()) {
        EXPECT_GE(x, 100.f - 8.9f - 0.51f);
        EXPECT_LE(x, 100.f + 8.9f + 0.51f);
    }
    for (const auto& d : device.draws())
        for (Vec2 uv : d.uvs) {
            EXPECT_GE(uv.x, 0.f);
            EXPECT_LE(uv.x, 1.f);
        }
}

// Texture coordinates are clamped by SDL, so every piece must stay within one repeat and
// the pieces must cover the ground exactly: their area equals the area under the surface.
TEST(TerrainTilingTest, PiecesTileTheGroundWithinOneRepeat) {
    test::EngineHarness h([] {
        SceneTable t;
        t.Add("T", [](Scene&) {});
        return t;
    }());
    h.engine->LoadSceneNow(0);
    SceneObject& o = h.engine->activeScene().CreateObject("Ground");
    TerrainRenderer& terrain = o.AddComponent<TerrainRenderer>();
    terrain.SetSurface({{-3.f, 1.f}, {-1.f, 3.5f}, {0.5f, -0.5f}, {2.f, 2.f}, {6.f, 1.5f}}, -2.f);
    terrain.fillTileSize = {1.5f, 1.f};
    terrain.edgeWidth = 0.f;

    NullRenderDevice device{{1000.f, 1000.f}};
    TextureLibrary textures{device};
    textures.Add("ground", Image(8, 8));
    terrain.fillTexture = "ground";
    // 100 pixels per unit, centred on (0, 0): the whole shape from x = -3 to 5 is in view.
    DrawContext ctx{device, textures, WorldView{{0.f, 0.f}, 5.f, {1000.f, 1000.f}}, 0.f, {}, {}};
    terrain.Draw(ctx);
    ASSERT_EQ(device.draws().size(), 1u);

    // Area under the surface from -3 to 5, above -2 (trapezoids; 2..5 read at SurfaceY).
    double expected = 0.0;
    for (float x = -3.f; x < 5.f - 1e-4f; x += 0.001f)
        expected += 0.001 * (terrain.SurfaceY(x + 0.0005f) + 2.0);

    double area = 0.0;
    const auto& d = device.draws()[0];
    for (Vec2 uv : d.uvs) {
        // Exactly inside: SDL drops a whole list with one coordinate outside 0..1.
        EXPECT_GE(uv.x, 0.f);
        EXPECT_LE(uv.x, 1.f);
        EXPECT_GE(uv.y, 0.f);
        EXPECT_LE(uv.y, 1.f);
    }
    ASSERT_EQ(d.indexCount % 6, 0);
    // Quads were sent as 4 vertices each, in order; the shoelace formula gives each area.
    for (size_t q = 0; q + 3 < d.positions.size(); q += 4) {
        double a = 0.0;
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = d.positions[q + i], n = d.positions[q + (i + 1) % 4];
            a += double(p.x) * n.y - double(n.x) * p.y;
        }
        area += std::fabs(a) / 2.0 / (100.0 * 100.0);
    }
    EXPECT_NEAR(area, expected, 0.01);
}

}  // namespace
}  // namespace dw::test
