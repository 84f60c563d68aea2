/*
 * Checks how cameras map between screen and world, which camera counts as the main one, and when
 * the screen size is known. The build function has to be set before Load, which runs it, and a
 * frame follows before results are read. The output size is likewise set on the device before
 * loading. Clear colours read back from the device show which camera a frame used.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace dw::test {
namespace {

struct MappingCase {
    Vec2 camera;
    // Half the height of the view in world units; the width follows from the output's aspect
    // ratio.
    float size;
    int width, height;
};

class CameraMapping : public RenderFixture, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(CameraMapping, ScreenAndWorldRoundTrip) {
    const MappingCase m = GetParam();
    Camera* cam = nullptr;
    build = [&](Scene& s) { cam = &AddMainCamera(s, m.camera, m.size); };
    device.SetOutputSize({float(m.width), float(m.height)});
    Load();
    Frames(1);
    ASSERT_EQ(cam->pixelWidth(), m.width);
    ASSERT_EQ(cam->pixelHeight(), m.height);

    // The screen's corners are the edges of the view; its middle is the camera.
    const float halfW = m.size * m.width / m.height;
    // For size 5 at 1280 by 720 the half width is 5 * 1280 / 720, about 8.89, so the corner of a
    // camera at the origin is (8.89, 5). The third component is the distance in front of the
    // camera.
    const Vec3 topRight = cam->ScreenToWorldPoint({float(m.width), float(m.height), 10.f});
    EXPECT_NEAR(topRight.x, m.camera.x + halfW, 1e-3f);
    EXPECT_NEAR(topRight.y, m.camera.y + m.size, 1e-3f);
    EXPECT_NEAR(topRight.z, 0.f, 1e-4f);  // 10 in front of a camera at z = -10
    // Distance zero lies in the camera's own plane, yet the corner still matches the view's edge,
    // so depth has no influence on x and y.
    const Vec3 bottomLeft = cam->ScreenToWorldPoint({0.f, 0.f, 0.f});
    EXPECT_NEAR(bottomLeft.x, m.camera.x - halfW, 1e-3f);
    EXPECT_NEAR(bottomLeft.y, m.camera.y - m.size, 1e-3f);
    const Vec3 middle = cam->WorldToScreenPoint({m.camera.x, m.camera.y, 0.f});
    EXPECT_NEAR(middle.x, m.width / 2.f, 1e-3f);
    EXPECT_NEAR(middle.y, m.height / 2.f, 1e-3f);

    // The last point lies outside the view in the cases given, so the mapping must not clamp to
    // the screen. The z of 2 in the second checks that depth survives the trip.
    for (Vec3 p : {Vec3{0.f, 0.f, 0.f}, Vec3{m.camera.x + 3.25f, m.camera.y - 1.5f, 2.f},
                   Vec3{-40.f, 17.f, 0.f}}) {
        const Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
    // Window pixels count from the top.
    const Vec3 fromWindow = cam->ScreenToWorldPoint(cam->WindowToScreen({0.f, 0.f}));
    // Screen y grows upwards, so the window's first row has to map to the top edge of the view.
    EXPECT_NEAR(fromWindow.y, m.camera.y + m.size, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraMapping,
                         ::testing::Values(MappingCase{{0.f, 0.f}, 5.f, 1280, 720},
                                           MappingCase{{12.5f, -3.f}, 7.5f, 1920, 1080},
                                           MappingCase{{-4.f, 2.f}, 3.f, 720, 1280}));

TEST_F(RenderFixture, MainCameraIsTheOneTaggedAndClearsToItsBackground) {
    build = [&](Scene& s) {
        // The untagged camera is created first, so picking the first one found would clear to
        // green and fail.
        s.CreateObject("Other").AddComponent<Camera>().backgroundColor = Color::Hex(0x00ff00);
        AddMainCamera(s, {0.f, 0.f}).backgroundColor = Color::Hex(0x123456);
    };
    Load();
    Frames(1);
    ASSERT_NE(Camera::main(engine()), nullptr);
    EXPECT_EQ(Camera::main(engine())->gameObject().name, "Main Camera");
    EXPECT_EQ(device.lastClearColor(), Color::Hex(0x123456));

    Camera::main(engine())->gameObject().SetActive(false);
    // The other camera is still active but must not step in as the main one; the next frame then
    // clears to black.
    EXPECT_EQ(Camera::main(engine()), nullptr);
    Frames(1);
    EXPECT_EQ(device.lastClearColor(), Color::Black());
}

// Behaviours read the screen in Start, before the first frame is drawn.
TEST_F(RenderFixture, CamerasKnowTheDrawableSizeBeforeStart) {
    struct ReadsScreen : Behaviour {
        int width = 0;
        void Start() override { width = Camera::main(engine())->pixelWidth(); }
    };
    ReadsScreen* reader = nullptr;
    build = [&](Scene& s) {
        // The reader sits on the camera's own object, so its Start runs during the same start-up
        // as the camera.
        reader = &AddMainCamera(s, {}).gameObject().AddComponent<ReadsScreen>();
    };
    // An unusual size, set before loading, so that a width of zero or one left from some default
    // would be noticed.
    device.SetOutputSize({2560.f, 1440.f});
    Load();
    Frames(1);
    EXPECT_EQ(reader->width, 2560);
}

}  // namespace
}  // namespace dw::test
