#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "level/BackgroundLoop.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace dw::test {
namespace {

// A camera whose screen reaches 10 units right of it (half height 5.625 at 16:9), with
// an 8-unit layer fixed in the world (z 0) and one halfway back (z 20).
struct Background {
    Background() {
        SceneTable table;
        table.Add("S", [](Scene& s) {
            SceneObject& cam = s.CreateObject("Camera");
            cam.SetLocalPosition({0.f, 0.f, -10.f});
            cam.AddComponent<Camera>().orthographicSize = 5.625f;
            auto& loop = cam.AddComponent<BackgroundLoop>();
            loop.choke = 0.1f;
            for (float z : {0.f, 20.f}) {
                SceneObject& layer = s.CreateObject(z == 0.f ? "Hills" : "Sky");
                layer.SetLocalPosition({0.f, 1.f, z});
                layer.AddComponent<SpriteRenderer>(Sprite::Whole("bg", 800.f, 400.f));
                loop.layers.push_back(layer);
            }
        });
        h = std::make_unique<EngineHarness>(std::move(table));
        h->engine->LoadSceneNow(0);
        h->Frames(1);
        camera = h->engine->Find("Camera");
    }
    std::vector<float> Row(const char* layer) {
        std::vector<float> xs;
        for (SceneObject* c : h->engine->Find(layer)->children()) xs.push_back(c->position().x);
        return xs;
    }
    std::unique_ptr<EngineHarness> h;
    SceneObject* camera = nullptr;
};

void ExpectRow(SceneObject* layer, std::vector<std::pair<const char*, float>> want) {
    ASSERT_EQ(layer->childCount(), static_cast<int>(want.size()));
    for (int i = 0; i < layer->childCount(); ++i) {
        EXPECT_EQ(layer->GetChild(i)->name, want[i].first) << i;
        EXPECT_NEAR(layer->GetChild(i)->position().x, want[i].second, 1e-3f) << i;
    }
}

TEST(BackgroundLoop, RowHasCeilOfTwiceBoundsOverStepPlusOneCopies) {
    Background b;
    EXPECT_NEAR(b.camera->GetComponent<BackgroundLoop>()->screenBounds.x, 10.f, 1e-4f);
    SceneObject* hills = b.h->engine->Find("Hills");
    // ceil(20 / 7.9) + 1 = 4 copies laid out from x = 0 at 0, 7.9, 15.8 and 23.7; the first
    // late update already finds the view's left edge (−10) beyond the row and moves the
    // last copy to the front, w − 2 × choke ahead of the first.
    ExpectRow(hills, {{"Hills3", -7.8f}, {"Hills0", 0.f}, {"Hills1", 7.9f}, {"Hills2", 15.8f}});
    EXPECT_FALSE(hills->GetComponent<SpriteRenderer>()->enabled()) << "the copies draw it";
    b.h->Frames(3);
    ExpectRow(hills, {{"Hills3", -7.8f}, {"Hills0", 0.f}, {"Hills1", 7.9f}, {"Hills2", 15.8f}});
}

TEST(BackgroundLoop, CopiesWrapAroundTheEndsOneAtATime) {
    Background b;
    SceneObject* hills = b.h->engine->Find("Hills");
    b.camera->SetPosition({10.f, 0.f, -10.f});  // right edge 20 > 15.8 + 3.9
    b.h->Frames(1);
    ExpectRow(hills, {{"Hills0", 0.f}, {"Hills1", 7.9f}, {"Hills2", 15.8f}, {"Hills3", 23.6f}});
    b.h->Frames(1);
    ExpectRow(hills, {{"Hills0", 0.f}, {"Hills1", 7.9f}, {"Hills2", 15.8f}, {"Hills3", 23.6f}});
    b.camera->SetPosition({6.f, 0.f, -10.f});  // left edge −4 < 0 − 3.9
    b.h->Frames(1);
    ExpectRow(hills, {{"Hills3", -7.8f}, {"Hills0", 0.f}, {"Hills1", 7.9f}, {"Hills2", 15.8f}});
}

struct EndCopyChange {
    const char* name;
    void (*apply)(SceneObject& copy);
};

class EndCopy : public ::testing::TestWithParam<EndCopyChange> {};

// The row's end copy narrowed to a 2-unit half width after frames at rest: the view's
// right edge at 18 now passes it (15.8 + 1.9), where the 4-unit copy it was would have
// held the row (15.8 + 3.9).
TEST_P(EndCopy, ARowFollowsItsEndCopyNarrowedInAnyWay) {
    Background b;
    SceneObject* hills = b.h->engine->Find("Hills");
    b.h->Frames(3);
    GetParam().apply(*b.h->engine->Find("Hills2"));
    b.camera->SetPosition({8.f, 0.f, -10.f});
    b.h->Frames(1);
    ExpectRow(hills, {{"Hills0", 0.f}, {"Hills1", 7.9f}, {"Hills2", 15.8f}, {"Hills3", 19.6f}});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EndCopy,
    ::testing::Values(
        EndCopyChange{"NarrowerPicture",
                      [](SceneObject& c) { c.GetComponent<SpriteRenderer>()->sprite.rect.w = 400.f; }},
        EndCopyChange{"ScaledDown", [](SceneObject& c) { c.SetLocalScale({0.5f, 1.f, 1.f}); }},
        EndCopyChange{"TurnedUpright", [](SceneObject& c) { c.SetLocalRotation(90.f); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A window made wider during a level (full screen, 20:9): the bounds take the wider view
// and the row gets the copies the start-up would have laid out for it, around the view
// at once.
TEST(BackgroundLoop, AWiderWindowLengthensTheRowsToFillTheView) {
    Background b;
    auto* loop = b.camera->GetComponent<BackgroundLoop>();
    b.camera->GetComponent<Camera>()->SetPixelSize(2400, 1080);  // 12.5 units right of it
    b.h->Frames(1);
    EXPECT_NEAR(loop->screenBounds.x, 12.5f, 1e-4f);
    EXPECT_NEAR(loop->screenBounds.y, 5.625f, 1e-4f);
    // ceil(25 / 7.9) + 1 = 5 copies, 7.8 apart from the row's ends, reaching past −12.5
    // and 12.5 with their 4-unit half widths.
    ExpectRow(b.h->engine->Find("Hills"), {{"Hills4", -15.6f},
                                           {"Hills3", -7.8f},
                                           {"Hills0", 0.f},
                                           {"Hills1", 7.9f},
                                           {"Hills2", 15.8f}});
    b.h->Frames(3);
    EXPECT_EQ(b.h->engine->Find("Hills")->childCount(), 5);
}

TEST(BackgroundLoop, FarLayersFollowTheCameraByDepthShareAndItsHeight) {
    Background b;
    SceneObject* sky = b.h->engine->Find("Sky");
    SceneObject* hills = b.h->engine->Find("Hills");
    b.camera->SetPosition({1.f, 2.f, -10.f});
    b.h->Frames(1);
    EXPECT_NEAR(sky->position().x, 0.5f, 1e-5f) << "|−10 / 20| gives half the camera's move";
    EXPECT_EQ(sky->position().y, 2.f);
    EXPECT_EQ(hills->position().x, 0.f) << "a layer at z 0 stays in the world";
}

TEST(BackgroundLoop, DriftIsOneCriticallyDampedStepFromRest) {
    EXPECT_NEAR(BackgroundLoop::SmoothStep(100.f, 1.f / 60.f), 0.56f, 0.01f);
    EXPECT_NEAR(BackgroundLoop::SmoothStep(100.f, 1.f / 30.f), 2.1f, 0.02f);
    EXPECT_EQ(BackgroundLoop::SmoothStep(0.f, 1.f / 60.f), 0.f);
}

}  // namespace
}  // namespace dw::test
