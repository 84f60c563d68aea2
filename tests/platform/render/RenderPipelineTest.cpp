/*
 * Checks that the pipeline runs its passes in the order they were added, presents once a frame,
 * and can redraw for a screenshot without presenting. The overlay joins after the fixture's own
 * world pass, and the device's recorded draws show the order by tint.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "support/CapturingLogSink.h"

namespace dw::test {
namespace {

// An overlay pass, as the interface is.
struct Overlay : RenderPass {
    int prepares = 0, draws = 0;
    void Prepare(Engine&, RenderDevice&) override { ++prepares; }
    void Draw(Engine&, RenderDevice& device) override {
        ++draws;
        const Vec2 c[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        device.DrawQuad({}, {}, c, Color::Hex(0xabcdef));
    }
};

TEST_F(RenderFixture, PassesDrawInOrderBeforeTheFrameIsPresented) {
    Overlay overlay;
    pipeline.AddPass(&overlay);
    build = [&](Scene& s) {
        AddMainCamera(s, {0.f, 0.f});
        s.CreateObject("Sprite").AddComponent<SpriteRenderer>(Sprite::Whole("", 50, 50));
    };
    Load();
    Frames(3);
    EXPECT_EQ(overlay.prepares, 3);
    EXPECT_EQ(overlay.draws, 3);
    EXPECT_EQ(device.framesPresented(), 3);
    // Three frames have run, yet two draws are held, one from each pass: the record covers the
    // latest frame alone.
    ASSERT_EQ(device.draws().size(), 2u);
    EXPECT_EQ(device.draws()[0].tint, Color::White());        // the world first
    EXPECT_EQ(device.draws()[1].tint, Color::Hex(0xabcdef));  // then the overlay

    // A screenshot redraws every pass without presenting; headless it writes nothing.
    CapturingLogSink log;
    EXPECT_FALSE(pipeline.Screenshot(engine(), "/tmp/never-written.png"));
    EXPECT_EQ(overlay.draws, 4);
    EXPECT_EQ(device.framesPresented(), 3);
    EXPECT_TRUE(log.Has("shot /tmp/never-written.png: no window, nothing written"));
    // The overlay lives on this test's stack and the pipeline in the fixture outlives it, so the
    // pass has to come out first.
    pipeline.RemovePass(&overlay);
}

}  // namespace
}  // namespace dw::test
