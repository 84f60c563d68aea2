#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace dw::test {
namespace {

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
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
    images["box"] = Image(64, 32);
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
    EXPECT_EQ(d.texture, textures.Get("box"));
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
