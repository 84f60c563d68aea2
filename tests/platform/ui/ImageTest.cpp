/*
 * Checks the meshes built for filled and sliced pictures, then follows pictures through whole
 * frames of drawing. The mesh tests call the builders directly and judge the result by triangle
 * area and a few vertex positions. The drawing test builds a canvas, gives the render pass a
 * picture lookup, runs frames and reads the draws that the null device recorded for the latest
 * one.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageMesh.h"
#include "platform/ui/UiFactory.h"

namespace dw {
namespace {

// Adds half the cross product of two edges for each triangle. The absolute value makes winding
// irrelevant, and overlapping triangles count twice, so a mesh that covers a spot twice shows up
// as too large an area.
float Area(const ui::Mesh& m) {
    float a = 0.f;
    // Adding to i rather than subtracting from the unsigned size keeps an empty mesh from wrapping
    // round; its area is 0.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                   r = m.vertices[m.indices[i + 2]].position;
        a += std::fabs((q - p).x * (r - p).y - (q - p).y * (r - p).x) * 0.5f;
    }
    return a;
}

TEST(ImageMesh, FillsShowTheirShare) {
    // Radial fills start at an edge's middle, so quarter steps cover quarter areas.
    const RectF r{10, 20, 100, 60};
    struct Case {
        ui::FillMethod method;
        float amount;
    };
    // The rect covers 100 x 60 = 6000 square units, so 0.3 must give 1800, and 1.7 counts as a
    // full 6000.
    for (Case c : {Case{ui::FillMethod::Horizontal, 0.3f},
                   {ui::FillMethod::Vertical, 0.75f},
                   {ui::FillMethod::Radial360, 0.25f},
                   {ui::FillMethod::Radial360, 0.5f},
                   {ui::FillMethod::Radial360, 0.75f},
                   {ui::FillMethod::Radial360, 1.f},
                   {ui::FillMethod::Radial360, 1.7f}})
        EXPECT_NEAR(Area(ui::FilledMesh(r, c.method, 0, c.amount, true, {})),
                    6000.f * std::min(c.amount, 1.f), 1.f)
            << int(c.method) << " " << c.amount;
    EXPECT_TRUE(ui::FilledMesh(r, ui::FillMethod::Radial360, 0, 0.f, true, {}).indices.empty());

    // A quarter from the top, clockwise, covers the top-right quarter.
    const ui::Mesh q =
        ui::FilledMesh({0, 0, 100, 100}, ui::FillMethod::Radial360, 2, 0.25f, true, {});
    // The centre is at 50, 50 and y grows downwards, so the top-right quarter has x from 50 up and
    // y up to 50.
    for (const Vertex& v : q.vertices) {
        EXPECT_GE(v.position.x, 50.f - 1e-3f);
        EXPECT_LE(v.position.y, 50.f + 1e-3f);
    }
}

TEST(ImageMesh, SlicedCornersKeepTheirSize) {
    const ui::Mesh m = ui::SlicedMesh({0, 0, 300, 100}, {64, 64}, {16, 16, 16, 16}, 1.f, {});
    // Nine cells with four vertices each, none shared between cells.
    EXPECT_EQ(m.vertices.size(), 36u);
    EXPECT_NEAR(Area(m), 30000.f, 1e-2f);
    // Top-left corner quad: 16 x 16 units showing the picture's first 16 pixels.
    EXPECT_EQ(m.vertices[2].position, (Vec2{16, 16}));
    // 16 of the picture's 64 pixels is 0.25.
    EXPECT_NEAR(m.vertices[2].uv.x, 0.25f, 1e-6f);
    // Too small for the borders: they shrink together.
    const ui::Mesh s = ui::SlicedMesh({0, 0, 20, 20}, {64, 64}, {16, 16, 16, 16}, 1.f, {});
    // Borders of 16 + 16 = 32 units must fit into 20, so each shrinks by 20 / 32 to 10.
    EXPECT_EQ(s.vertices[2].position, (Vec2{10, 10}));
}

TEST(ImageDrawing, PicturesUploadOnceAndButtonsShowTheirStates) {
    // The lookup hands out a pointer to this picture, so it is declared before the drawing that
    // uses it and outlives it.
    dw::Image picture(8, 8);
    picture.Fill(Rgba::Hex(0x3366ff));
    test::UiFixture f([](Scene&, SceneObject& canvas) {
        ui::MakeButton(canvas, "Play", "", {{0.5f, 0.5f}, {}, {200, 80}}, {"button/green"});
        ui::MakeImage(canvas, "Missing", {{0, 0}, {}, {10, 10}}, {"no/such", Color::White()});
    });
    int lookups = 0;
    test::UiDrawing draw(f, nullptr);
    NullRenderDevice& device = draw.device;
    draw.pass.SetPictures([&](std::string_view name) {
        ++lookups;
        return name == "button/green" ? ui::UiPicture{&picture, {2, 2, 2, 2}} : ui::UiPicture{};
    });
    f.harness->Frames(3);
    // One lookup for each of the two names over three frames: the answer for the unknown name is
    // remembered too.
    EXPECT_EQ(lookups, 2);
    EXPECT_EQ(device.textureCount(), 1);
    ASSERT_EQ(device.draws().size(), 2u);
    EXPECT_EQ(device.draws()[0].tint, Color::White());
    EXPECT_EQ(test::UiDrawing::Bounds(device.draws()[0]).w, 200.f);
    EXPECT_FALSE(device.draws()[1].texture);  // unknown picture: flat colour

    ui::Button& b = *f.Find("Canvas/Play")->GetComponent<ui::Button>();
    f.Down(0, {640, 360});
    f.Frame();
    // Taken as a copy, because later frames replace the recorded draws.
    const Color pressed = device.draws()[0].tint;
    EXPECT_LT(pressed.r, 1.f);
    EXPECT_EQ(pressed.a, 1.f);
    f.Up(0, {640, 360});
    b.interactable = false;
    f.Frame();
    EXPECT_LT(device.draws()[0].tint.a, 1.f);  // disabled look
}

}  // namespace
}  // namespace dw
