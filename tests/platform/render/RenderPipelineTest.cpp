#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/SpriteRenderer.h"

namespace dw::test {
namespace {

// An overlay that draws in its OnRender, as the interface does.
struct Overlay : FrameSystem {
    RenderDevice* device = nullptr;
    int inputs = 0, renders = 0, loads = 0;
    void OnInput(Engine&) override { ++inputs; }
    void OnSceneLoaded(Engine&, Scene&) override { ++loads; }
    void OnRender(Engine&) override {
        ++renders;
        const Vec2 c[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        device->DrawQuad({}, {}, c, Color::Hex(0xabcdef));
    }
};

TEST_F(RenderFixture, LayersDrawInOrderBeforeTheFrameIsPresented) {
    Overlay overlay;
    overlay.device = &device;
    engine().AddSystem(&overlay);
    pipeline.AddSystem(engine(), &overlay);  // taken over: the engine no longer calls it
    build = [&](Scene& s) {
        AddMainCamera(s, {0.f, 0.f});
        s.CreateObject("Sprite").AddComponent<SpriteRenderer>(Sprite::Whole("", 50, 50));
    };
    Load();
    EXPECT_EQ(overlay.loads, 1);
    Frames(3);
    EXPECT_EQ(overlay.inputs, 3);
    EXPECT_EQ(overlay.renders, 3);
    EXPECT_EQ(device.framesPresented(), 3);
    ASSERT_EQ(device.draws().size(), 2u);
    EXPECT_EQ(device.draws()[0].tint, Color::White());        // the world first
    EXPECT_EQ(device.draws()[1].tint, Color::Hex(0xabcdef));  // then the overlay

    // A screenshot redraws every layer without presenting; headless it writes nothing.
    CapturingLogSink log;
    EXPECT_FALSE(pipeline.Screenshot(engine(), "/tmp/never-written.png"));
    EXPECT_EQ(overlay.renders, 4);
    EXPECT_EQ(device.framesPresented(), 3);
    EXPECT_TRUE(log.Has("shot /tmp/never-written.png: no window, nothing written"));
    pipeline.RemoveSystem(&overlay);
}

}  // namespace
}  // namespace dw::test
