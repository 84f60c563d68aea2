#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/DrawQueue.h"
#include "platform/render/SpriteRenderer.h"
#include "support/CapturingLogSink.h"

namespace dw::test {
namespace {

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// A picture whose rows are not one colour, so it is drawn from its texture.
Image Checker(int w, int h, uint8_t alpha) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.Set(x, y, (x + y) % 2 ? Rgba{200, 40, 40, alpha} : Rgba{40, 200, 40, alpha});
    return img;
}

// A hill: transparent rows 0..19, a soft row 20, opaque below.
Image Hill() {
    Image img(80, 60);
    for (int y = 20; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            img.Set(x, y, {uint8_t(x * 3), 120, 60, uint8_t(y == 20 ? 128 : 255)});
    return img;
}

TEST(SpriteTest, BoundsFollowPixelsPerUnitAndPivot) {
    struct Case {
        Vec2 pixels;
        float ppu;
        Vec2 pivot;
        Vec2 size, center;
    };
    for (const Case& c : {Case{{200, 100}, 100.f, {0.5f, 0.5f}, {2.f, 1.f}, {0.f, 0.f}},
                          Case{{200, 100}, 50.f, {0.f, 0.f}, {4.f, 2.f}, {2.f, 1.f}},
                          Case{{64, 128}, 64.f, {0.5f, 0.f}, {1.f, 2.f}, {0.f, 1.f}},
                          Case{{1024, 384}, 64.f, {1.f, 1.f}, {16.f, 6.f}, {-8.f, -3.f}}}) {
        const Sprite s = Sprite::Whole("pic", c.pixels.x, c.pixels.y, c.ppu, c.pivot);
        ExpectNear(s.bounds().size, c.size);
        ExpectNear(s.bounds().center, c.center);
    }
}

TEST_F(RenderFixture, RendererBoundsUseTheWorldPoseAndLossyScale) {
    SpriteRenderer* r = nullptr;
    SceneObject* child = nullptr;
    build = [&](Scene& s) {
        SceneObject& parent = s.CreateObject("Car");
        parent.SetLocalScale({0.3f, 0.3f, 1.f});
        parent.SetPosition({10.f, 2.f, 0.f});
        child = &s.CreateObject("Body", &parent);
        child->SetLocalScale({2.f, 4.f, 1.f});
        child->SetLocalPosition({1.f, 0.f, 0.f});
        r = &child->AddComponent<SpriteRenderer>(
            Sprite::Whole("body", 300, 100, 100.f, {0.5f, 0.5f}));
    };
    Load();
    // 3 x 1 units, scaled by (0.6, 1.2), centred on the child at 10 + 0.3.
    ExpectNear(r->bounds().size, {1.8f, 1.2f});
    ExpectNear(r->bounds().center, {10.3f, 2.f});

    child->SetLocalRotation(90.f);
    ExpectNear(r->bounds().size, {1.2f, 1.8f});
}

TEST_F(RenderFixture, SpriteDrawsItsRegionAtThePixelsItCovers) {
    SpriteRenderer* r = nullptr;
    images["box"] = Checker(64, 32, 255);
    build = [&](Scene& s) {
        AddMainCamera(s, {0.f, 0.f}, 3.6f);  // 100 pixels per unit on 1280 x 720
        SceneObject& o = s.CreateObject("Box");
        o.SetPosition({1.f, 1.f, 0.f});
        Sprite sprite = Sprite::Whole("box", 64, 32, 32.f, {0.f, 0.f});
        r = &o.AddComponent<SpriteRenderer>(sprite);
        r->tint = {1.f, 0.5f, 0.5f, 0.8f};
    };
    Load();
    Frames(1);
    ASSERT_EQ(device.draws().size(), 1u);
    const auto& d = device.draws()[0];
    EXPECT_EQ(d.texture, textures.Region("box").texture);
    EXPECT_EQ(d.tint, r->tint);
    // 2 x 1 units from (1, 1): pixels x 740..940, y 260..160 (y down).
    ExpectNear(d.positions[0], {740.f, 160.f});
    ExpectNear(d.positions[1], {940.f, 160.f});
    ExpectNear(d.positions[2], {940.f, 260.f});
    ExpectNear(d.positions[3], {740.f, 260.f});

    r->flipX = true;
    Frames(1);
    ExpectNear(device.draws()[0].positions[0], {940.f, 160.f});
    ExpectNear(device.draws()[0].positions[1], {740.f, 160.f});

    // Out of view: nothing is sent.
    r->gameObject().SetPosition({30.f, 0.f, 0.f});
    Frames(1);
    EXPECT_TRUE(device.draws().empty());
}

// Where the whole, untrimmed picture would put the texel (u, v) of the sprite's region.
Vec2 WholeMap(const Vec2 (&q)[4], RectF rect, Vec2 texel) {
    const float s = (texel.x - rect.x) / rect.w, t = (texel.y - rect.y) / rect.h;
    return q[0] + (q[1] - q[0]) * s + (q[3] - q[0]) * t;
}

TEST_F(RenderFixture, TrimmedPiecesStayWhereTheWholePictureWouldDrawThem) {
    images["hill"] = Hill();
    struct Case {
        bool flipX, flipY;
        float rotation;
        RectF rect;
    };
    for (const Case& c :
         {Case{false, false, 0.f, {0, 0, 80, 60}}, Case{true, false, 0.f, {0, 0, 80, 60}},
          Case{false, true, 30.f, {0, 0, 80, 60}}, Case{true, false, -75.f, {5, 15, 60, 30}}}) {
        SpriteRenderer* r = nullptr;
        build = [&](Scene& s) {
            AddMainCamera(s, {0.f, 0.f}, 3.6f);
            SceneObject& o = s.CreateObject("Hill");
            o.SetPosition({0.7f, -0.3f, 0.f});
            o.SetLocalRotation(c.rotation);
            o.SetLocalScale({1.3f, 0.8f, 1.f});
            Sprite sprite = Sprite::Whole("hill", 80, 60, 40.f, {0.5f, 0.f});
            sprite.rect = c.rect;
            r = &o.AddComponent<SpriteRenderer>(sprite);
            r->flipX = c.flipX;
            r->flipY = c.flipY;
        };
        Load();
        // The quad the whole region would have covered, from the untrimmed picture.
        r->sprite.textureId = textures.Get("hill");
        Frames(1);
        ASSERT_EQ(device.draws().size(), 1u);
        Vec2 whole[4];
        for (int i = 0; i < 4; ++i) whole[i] = device.draws()[0].positions[i];
        r->sprite.textureId = {};
        Frames(1);  // its first frame at this size: from the picture itself

        ASSERT_GE(device.draws().size(), 2u);
        float area = 0.f;
        const PictureRegion region = textures.Region("hill");
        for (const auto& d : device.draws()) {
            EXPECT_EQ(d.texture, region.texture);
            // In the picture's own texels (it sits on an atlas page).
            const RectF src{d.src.x - region.origin.x, d.src.y - region.origin.y, d.src.w, d.src.h};
            // Nothing of the transparent margin, beyond the texel filtering reads.
            EXPECT_GE(src.x, c.rect.x);
            EXPECT_GE(src.y, std::max(c.rect.y, 19.f));
            const Vec2 corners[4] = {{src.x, src.y},
                                     {src.x + src.w, src.y},
                                     {src.x + src.w, src.y + src.h},
                                     {src.x, src.y + src.h}};
            for (int i = 0; i < 4; ++i)
                ExpectNear(d.positions[i], WholeMap(whole, c.rect, corners[i]), 2e-3f);
            area += src.w * src.h;
        }
        // The pieces tile the visible part of the region once.
        const float w = c.rect.w;
        const float h = c.rect.y + c.rect.h - std::max(c.rect.y, 19.f);
        EXPECT_NEAR(area, w * h, 1e-2f);
    }
}

TEST_F(RenderFixture, ALargePictureShownAtAnotherSizeIsDrawnFromACopyAtThatSize) {
    // 512 x 256 texels at 100 a unit, the camera at 72 pixels a unit: shown 369 x 184.
    images["wide"] = Checker(512, 256, 255);
    images["small"] = Checker(40, 30, 255);
    SpriteRenderer* wide = nullptr;
    build = [&](Scene& s) {
        AddMainCamera(s, {0.f, 0.f});
        wide = &s.CreateObject("Wide").AddComponent<SpriteRenderer>(
            Sprite::Whole("wide", 512, 256, 100.f));
        s.CreateObject("Small").AddComponent<SpriteRenderer>(Sprite::Whole("small", 40, 30, 100.f));
    };
    Load();
    Frames(1);
    ASSERT_EQ(device.draws().size(), 2u);
    const TextureId own = textures.Get("wide");
    EXPECT_EQ(device.draws()[0].texture, own);  // the first frame: the picture itself
    Frames(1);
    ASSERT_EQ(device.draws().size(), 2u);
    const TextureId copy = textures.Resized("wide", 369, 184);
    EXPECT_EQ(device.draws()[0].texture, copy);
    EXPECT_EQ(device.draws()[0].src.w, 369.f);  // the whole copy, where the picture was
    EXPECT_EQ(device.draws()[0].src.h, 184.f);
    ExpectNear(device.draws()[0].positions[0], {640.f - 512.f * 0.36f, 360.f - 256.f * 0.36f});
    // A small one from a copy on the shared pages of copies.
    EXPECT_EQ(device.draws()[1].texture, textures.ResizedOnAtlas("small", 29, 22).texture);

    // Growing, it is drawn from the picture until its size stays.
    wide->gameObject().SetLocalScale({1.5f, 1.5f, 1.f});
    Frames(1);
    EXPECT_EQ(device.draws()[0].texture, own);
    Frames(1);
    EXPECT_EQ(device.draws()[0].texture, textures.Resized("wide", 553, 276));
    // Turned, it is drawn from the picture.
    wide->gameObject().SetLocalRotation(10.f);
    Frames(2);
    EXPECT_EQ(device.draws()[0].texture, own);
}

TEST_F(RenderFixture, AnUprightSpriteAtAHeldSizeDrawsTexelForPixelFromASharedCopy) {
    // 64 x 32 texels at 100 a unit, scaled 0.72, on 100 pixels a unit: shown 46.08 x 23.04.
    images["box"] = Checker(64, 32, 255);
    struct Case {
        float rotation;
        bool flipX;
        bool fromCopy;
    };
    for (const Case& c : {Case{0.f, false, true}, Case{0.f, true, true}, Case{180.f, false, true},
                          Case{30.f, false, false}, Case{90.f, false, false}}) {
        build = [&](Scene& s) {
            AddMainCamera(s, {0.f, 0.f}, 3.6f);
            SceneObject& o = s.CreateObject("Box");
            o.SetPosition({1.033f, 0.517f, 0.f});
            o.SetLocalRotation(c.rotation);
            o.SetLocalScale({0.72f, 0.72f, 1.f});
            o.AddComponent<SpriteRenderer>(Sprite::Whole("box", 64, 32, 100.f)).flipX = c.flipX;
        };
        Load();
        Frames(1);
        const TextureId original = textures.Region("box").texture;
        ASSERT_EQ(device.draws().size(), 1u);
        EXPECT_EQ(device.draws()[0].texture, original);  // its first frame at this size
        const std::vector<Vec2> before = device.draws()[0].positions;
        Frames(1);
        ASSERT_EQ(device.draws().size(), 1u);
        const auto& d = device.draws()[0];
        const PictureRegion copy = textures.ResizedOnAtlas("box", 46, 23);
        EXPECT_EQ(d.texture, c.fromCopy ? copy.texture : original) << c.rotation;

        // What the device makes of the frame: the copy's page sampled nearest.
        DrawQueue queue;
        queue.AddQuad(d.texture, {device.TextureSize(d.texture), false}, d.src,
                      {d.positions[0], d.positions[1], d.positions[2], d.positions[3]}, d.tint,
                      d.coverage);
        DrawQueue::Frame frame;
        queue.Resolve(device.OutputSize(), {}, frame);
        ASSERT_EQ(frame.batches.size(), 1u);
        EXPECT_EQ(frame.batches[0].nearest, c.fromCopy) << c.rotation;
        if (!c.fromCopy) continue;
        // Texel for pixel, within half a pixel of where the picture was drawn.
        EXPECT_EQ(d.src.w, 46.f);
        EXPECT_EQ(d.src.h, 23.f);
        EXPECT_NEAR(std::fabs(d.positions[1].x - d.positions[0].x), 46.f, 1e-3f);
        EXPECT_NEAR(std::fabs(d.positions[3].y - d.positions[0].y), 23.f, 1e-3f);
        for (int i = 0; i < 4; ++i) ExpectNear(d.positions[i], before[i], 0.5f);
    }
}

TEST_F(RenderFixture, OpaqueRowsAreMarkedOpaqueOnlyWhileTheTintIsSolid) {
    images["hill"] = Hill();
    SpriteRenderer* r = nullptr;
    build = [&](Scene& s) {
        AddMainCamera(s, {0.f, 0.f});
        r = &s.CreateObject("Hill").AddComponent<SpriteRenderer>(
            Sprite::Whole("hill", 80, 60, 40.f));
    };
    Load();
    Frames(1);
    ASSERT_EQ(device.draws().size(), 2u);
    const float top = textures.Region("hill").origin.y;
    EXPECT_EQ(device.draws()[0].coverage, Coverage::Blended);  // the soft edge
    EXPECT_EQ(device.draws()[0].src.y - top, 19.f);
    EXPECT_EQ(device.draws()[1].coverage, Coverage::Opaque);
    EXPECT_EQ(device.draws()[1].src.y - top, 22.f);  // a texel clear of the soft row
    EXPECT_EQ(device.draws()[1].src.h, 38.f);

    r->tint.a = 0.5f;  // fading: everything blends
    Frames(1);
    ASSERT_EQ(device.draws().size(), 1u);
    EXPECT_EQ(device.draws()[0].coverage, Coverage::Blended);
}

TEST_F(RenderFixture, EmptyRowsAreSkippedAndOneColourRowsDrawUntextured) {
    // A cloud, empty sky, then a hill: a soft crest, a row of bushes, a plain body.
    Image img(80, 60);
    for (int y = 2; y < 8; ++y)
        for (int x = 10; x < 30; ++x) img.Set(x, y, {255, 255, 255, 200});
    for (int x = 0; x < 80; ++x) {
        img.Set(x, 30, {40, 140, 60, 128});
        img.Set(x, 31, {uint8_t(x * 3), 100, 50, 255});
        for (int y = 32; y < 60; ++y) img.Set(x, y, {40, 140, 60, 255});
    }
    images["hill"] = img;
    build = [&](Scene& s) {
        AddMainCamera(s, {0.f, 0.f});
        s.CreateObject("Hill").AddComponent<SpriteRenderer>(Sprite::Whole("hill", 80, 60, 40.f));
    };
    Load();
    Frames(1);
    const float top = textures.Region("hill").origin.y;
    std::vector<std::pair<float, float>> textured;  // picture rows read from the texture
    int strips = 0;
    for (const auto& d : device.draws()) {
        if (d.texture) {
            textured.emplace_back(d.src.y - top, d.src.y - top + d.src.h);
            continue;
        }
        ++strips;
        EXPECT_NEAR(d.tint.g, 140.f / 255.f, 1e-3f);  // the body's colour, not sampled
    }
    EXPECT_EQ(strips, 1);
    ASSERT_EQ(textured.size(), 3u);
    EXPECT_EQ(textured[0], std::make_pair(1.f, 9.f));    // the cloud, a row to spare
    EXPECT_EQ(textured[1], std::make_pair(29.f, 32.f));  // the soft crest, blended
    // The bushes' row is opaque; the plain body starts a row under it, where filtered
    // samples no longer read the bushes.
    EXPECT_EQ(device.draws()[2].coverage, Coverage::Opaque);
    EXPECT_EQ(textured[2], std::make_pair(32.f, 33.f));
}

TEST_F(RenderFixture, GradientPictureIsDrawnAsColouredStrips) {
    Image sky(4, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 4; ++x) sky.Set(x, y, {uint8_t(y * 4), 100, 250, 255});
    images["sky"] = sky;
    build = [&](Scene& s) {
        AddMainCamera(s, {0.f, 0.f}, 3.6f);
        SceneObject& o = s.CreateObject("Sky");
        o.SetLocalScale({100.f, 2.f, 1.f});
        o.AddComponent<SpriteRenderer>(Sprite::Whole("sky", 4, 64, 100.f)).tint = {1.f, 1.f, 0.5f,
                                                                                   1.f};
    };
    Load();
    Frames(1);
    ASSERT_EQ(device.draws().size(), 1u);
    const auto& d = device.draws()[0];
    EXPECT_FALSE(d.texture);
    // 4 x 1.28 units: pixels 440..840 across, 296..424 down; flat above the first texel
    // centre and below the last, straight between.
    ASSERT_EQ(d.positions.size(), 12u);
    ExpectNear(d.positions[0], {440.f, 296.f});
    ExpectNear(d.positions[2], {840.f, 297.f});
    ExpectNear(d.positions[6], {840.f, 423.f});
    ExpectNear(d.positions[10], {840.f, 424.f});
    EXPECT_EQ(d.tint, (Color{0.f, 100.f / 255.f, 125.f / 255.f, 1.f}));
}

TEST_F(RenderFixture, DrawOrderIsSortingOrderThenCreation) {
    build = [&](Scene& s) {
        AddMainCamera(s, {0.f, 0.f});
        const int orders[] = {2, 0, 2, -1, 0};
        for (int i = 0; i < 5; ++i) {
            SpriteRenderer& r = s.CreateObject("S" + std::to_string(i))
                                    .AddComponent<SpriteRenderer>(Sprite::Whole("", 10, 10));
            r.sortingOrder = orders[i];
            r.tint = {float(i) / 10.f, 0.f, 0.f, 1.f};
        }
    };
    Load();
    Frames(1);
    std::vector<int> drawn;
    for (const auto& d : device.draws()) drawn.push_back(int(std::lround(d.tint.r * 10.f)));
    EXPECT_EQ(drawn, (std::vector<int>{3, 1, 4, 0, 2}));

    // Disabled renderers and inactive objects are skipped.
    engine().Find("S1")->SetActive(false);
    engine().Find("S4")->GetComponent<SpriteRenderer>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(device.lastFrameDrawCalls(), 3);
}

TEST_F(RenderFixture, MissingPictureIsLoggedOnceAndNotDrawn) {
    CapturingLogSink log;
    build = [&](Scene& s) {
        AddMainCamera(s, {0.f, 0.f});
        s.CreateObject("Ghost").AddComponent<SpriteRenderer>(Sprite::Whole("nothing", 10, 10));
    };
    Load();
    Frames(5);
    EXPECT_EQ(log.Count("no picture named \"nothing\""), 1);
    EXPECT_TRUE(device.draws().empty());
}

// At 120 frames a second the physics (50 steps a second) moves on every second or third
// frame; a car drawn at its last step would judder, so bodies are drawn between steps.
TEST_F(RenderFixture, SpritesUnderABodyAreDrawnBetweenItsLastTwoSteps) {
    Rigidbody2D* body = nullptr;
    build = [&](Scene& s) {
        AddMainCamera(s, {0.f, 0.f}, 3.6f);  // 100 pixels per unit
        SceneObject& car = s.CreateObject("Car");
        body = &car.AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.f);
        SceneObject& roof = s.CreateObject("Roof", &car);
        roof.SetLocalPosition({0.f, 1.f, 0.f});
        roof.AddComponent<SpriteRenderer>(Sprite::Whole("", 10, 10));
    };
    Load();
    body->SetVelocity({5.f, 0.f});
    std::vector<float> drawnX;
    for (int i = 0; i < 12; ++i) {
        Frames(1, 1.f / 120.f);
        const auto& quad = device.draws().at(0).positions;
        drawnX.push_back((quad[0].x + quad[1].x) * 0.5f);
        // Between the previous and the last step, by the fraction of a step since then.
        const float alpha = engine().time().fixedAlpha;
        const float expected =
            body->previousPose().position.x +
            (body->currentPose().position.x - body->previousPose().position.x) * alpha;
        EXPECT_NEAR(drawnX.back(), 640.f + expected * 100.f, 0.05f) << i;
        EXPECT_NEAR(quad[0].y, 360.f - 1.05f * 100.f, 0.05f);  // the roof sits 1 above
    }
    // Smooth once the first step has been taken (drawing trails the physics by one step):
    // every frame moves on by 5 units/s / 120 = 4.2 pixels.
    for (size_t i = 4; i < drawnX.size(); ++i) EXPECT_NEAR(drawnX[i] - drawnX[i - 1], 4.17f, 0.3f);
}

}  // namespace
}  // namespace dw::test
