/*
 * Checks generated art at two levels: single sprites looked up by name, then a whole scene
 * assembled from them. The scene test runs the real texture, world and pipeline code over a null
 * device, so what would be drawn can be counted without a window. Log capture turns errors raised
 * while loading or drawing into test failures.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "content/art/ArtLibrary.h"
#include "content/art/ArtSprites.h"
#include "content/showcase/Showcase.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "support/CapturingLogSink.h"

namespace dw {
namespace {

TEST(ArtSpritesTest, PivotAndScaleComeFromTheEntry) {
    const ArtLibrary art = ArtLibrary::Generate();
    // Flags stand on the foot of their pole: pivot at the bottom, 30 px from the left.
    const Sprite flag = ArtSprite(art, "finish_flag");
    // The pivot is a fraction of the picture, so 30 px of a 200 px width gives 0.15. The size is
    // in world units: 320 px at 200 px per unit is 1.6.
    EXPECT_FLOAT_EQ(flag.pivot.x, 30.f / 200.f);
    EXPECT_FLOAT_EQ(flag.pivot.y, 0.f);
    EXPECT_FLOAT_EQ(flag.size().y, 320.f / 200.f);
    EXPECT_EQ(ArtSprite(art, "coin").pivot, (Vec2{0.5f, 0.5f}));
    CapturingLogSink log;
    EXPECT_FALSE(ArtSprite(art, "no such picture").valid());
    EXPECT_TRUE(log.HasError("no picture named \"no such picture\""));
}

// The showcase shows everything on one screen: every picture it names exists and every
// renderer lies inside the camera's view.
TEST(ShowcaseTest, EveryPieceIsFoundAndOnScreen) {
    const ArtLibrary art = ArtLibrary::Generate();
    SceneTable table;
    RegisterShowcase(table, art);
    test::EngineHarness h(std::move(table));
    NullRenderDevice device;
    TextureLibrary textures(device, ArtImageSource(art));
    WorldRenderer world(textures);
    RenderPipeline pipeline(device);
    pipeline.AddPass(&world);
    h.engine->AddSystem(&pipeline);
    CapturingLogSink log;
    // The table was moved into the harness, so the index is looked up in the engine's own copy.
    h.engine->LoadSceneNow(*h.engine->sceneTable().IndexOf(kShowcaseScene));
    h.Frames(30);
    // The pipeline is destroyed before the harness, so it must be detached or the engine would
    // keep a dangling pointer.
    h.engine->RemoveSystem(&pipeline);

    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    const Camera* cam = Camera::main(*h.engine);
    ASSERT_NE(cam, nullptr);
    const Bounds view = cam->view().visible();
    int sprites = 0, terrains = 0, effects = 0;
    h.engine->ForEachObject([&](SceneObject& o) {
        if (auto* s = o.GetComponent<SpriteRenderer>()) {
            ++sprites;
            EXPECT_TRUE(s->sprite.valid()) << o.Path();
            const Bounds b = s->bounds();
            EXPECT_GE(b.min().x, view.min().x - 1e-3f) << o.Path();
            EXPECT_LE(b.max().x, view.max().x + 1e-3f) << o.Path();
            EXPECT_GE(b.min().y, view.min().y - 1e-3f) << o.Path();
            EXPECT_LE(b.max().y, view.max().y + 1e-3f) << o.Path();
        }
        if (o.GetComponent<TerrainRenderer>()) ++terrains;
        if (auto* fx = o.GetComponent<ParticleEffect>()) {
            ++effects;
            EXPECT_TRUE(fx->isEmitting());
        }
    });
    EXPECT_EQ(terrains, kThemeCount);
    EXPECT_GE(effects, kThemeCount);
    // The bound is 51 and strict, so at least 52 sprites are needed.
    EXPECT_GT(sprites, 9 * 4 + 15);  // nine cars of four parts, track objects, rewards, worlds
    EXPECT_GT(device.lastFrameDrawCalls(), sprites / 2);
}

}  // namespace
}  // namespace dw
