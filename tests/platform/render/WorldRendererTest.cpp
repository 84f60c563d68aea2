/*
 * Builds small scenes, runs whole frames against a recording device and checks which quads were
 * drawn and in what order. Each test assigns build, which fills the captured pointers when Load
 * runs it, so those pointers are usable only after Load. Frames then advances the engine, and ids
 * hidden in the tint are read back from the recorded draws. The last two tests also check which
 * camera counts as the main one and how many renderers the world pass looks at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/SpriteRenderer.h"

namespace dw::test {
namespace {

// Plain quads whose tint's red channel carries an id, so a frame's draws read as ids.
SpriteRenderer& AddMarked(SceneObject& o, int id, int order = 0) {
    SpriteRenderer& r = o.AddComponent<SpriteRenderer>(Sprite::Whole("", 10, 10));
    r.sortingOrder = order;
    r.tint = {float(id) / 100.f, 0.f, 0.f, 1.f};
    return r;
}

// Draw order becomes list order. The exact comparisons rely on draws() holding one frame only:
// after Frames(2) the last test still expects three ids, not six.
std::vector<int> Drawn(const NullRenderDevice& device) {
    std::vector<int> ids;
    // Rounds because id / 100 * 100 in floats can land just under the id, where truncation would
    // give one less.
    for (const auto& d : device.draws()) ids.push_back(int(std::lround(d.tint.r * 100.f)));
    return ids;
}

// Runs a function in its Update, so changes land in the middle of a frame.
struct Meddler : Behaviour {
    std::function<void()> act;
    void Update() override {
        // Empties act before calling it, so a change runs in one frame only and the frame after it
        // is undisturbed.
        if (act) std::exchange(act, nullptr)();
    }
};

TEST_F(RenderFixture, RenderersChangedMidFrameAreDrawnOrNotThatFrame) {
    Meddler* meddler = nullptr;
    SceneObject* off = nullptr;
    build = [&](Scene& s) {
        AddMainCamera(s, {0.f, 0.f});
        meddler = &s.CreateObject("Meddler").AddComponent<Meddler>();
        AddMarked(s.CreateObject("A"), 1);
        AddMarked(s.CreateObject("B"), 2);
        s.CreateObject("Bare");
        off = &s.CreateObject("Off");
        AddMarked(*off, 4);
        off->SetActive(false);
    };
    Load();
    Frames(1);
    EXPECT_EQ(Drawn(device), (std::vector<int>{1, 2}));

    // thatFrame is what the frame containing the change must draw, nextFrame what the following
    // one must. They differ only for destruction.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<int> thatFrame, nextFrame;
    };
    // Steps build on each other, so their order matters. By the fifth, 1 and 2 are gone and {3, 4}
    // remain; raising 3 to order 1 puts it behind 4 in the list, giving {4, 3}.
    const Step steps[] = {
        {"a renderer added to a live object",
         [&] { AddMarked(*engine().Find("Bare"), 3); }, {1, 2, 3}, {1, 2, 3}},
        {"an object switched on", [&] { off->SetActive(true); },
         {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"an object switched off", [&] { engine().Find("A")->SetActive(false); }, {2, 3, 4},
         {2, 3, 4}},
        {"a renderer turned off",
         [&] { engine().Find("B")->GetComponent<SpriteRenderer>()->SetEnabled(false); }, {3, 4},
         {3, 4}},
        {"an order changed",
         [&] { engine().Find("Bare")->GetComponent<SpriteRenderer>()->sortingOrder = 1; },
         {4, 3}, {4, 3}},
        // Destruction happens at the end of the frame: drawn once more.
        {"an object destroyed", [&] { engine().Destroy(engine().Find("Bare")); }, {4, 3}, {4}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        meddler->act = step.act;
        Frames(1);
        EXPECT_EQ(Drawn(device), step.thatFrame);
        Frames(1);
        EXPECT_EQ(Drawn(device), step.nextFrame);
    }
}

// With equal sortingOrder, objects come in creation order and renderers on one object in the order
// added. Child (4) therefore follows Two's 2 and 3 although its parent Kept was made before Two.
// Only Front, at order -1, jumps ahead. Once Kept is carried across loads, its child moves to the
// end with it.
TEST_F(RenderFixture, TiesKeepTheOrderTheEngineVisitsObjectsIn) {
    build = [&](Scene& s) {
        AddMainCamera(s, {0.f, 0.f});
        SceneObject& kept = s.CreateObject("Kept");
        AddMarked(kept, 9);
        SceneObject& two = s.CreateObject("Two");
        AddMarked(two, 2);
        AddMarked(two, 3);
        AddMarked(s.CreateObject("Child", &kept), 4);
        AddMarked(s.CreateObject("Front"), 1, -1);
        AddMarked(s.CreateObject("Late"), 5);
    };
    Load();
    Frames(1);
    EXPECT_EQ(Drawn(device), (std::vector<int>{1, 9, 2, 3, 4, 5}));

    // Kept across loads, its objects come after the active scene's.
    engine().DontDestroyOnLoad(*engine().Find("Kept"));
    Frames(1);
    EXPECT_EQ(Drawn(device), (std::vector<int>{1, 2, 3, 5, 9, 4}));
}

TEST_F(RenderFixture, MainCameraFollowsTagsActivityAndDestruction) {
    Camera* seenInAwake = nullptr;
    struct ReadsCameraInAwake : Behaviour {
        Camera** out = nullptr;
        // out is assigned after AddComponent returns, so this depends on Awake running later than
        // that, once the cameras exist too.
        void Awake() override { *out = Camera::main(engine()); }
    };
    build = [&](Scene& s) {
        // Woken before the cameras, which are made after it.
        s.CreateObject("Reader").AddComponent<ReadsCameraInAwake>().out = &seenInAwake;
        AddMainCamera(s, {0.f, 0.f}).gameObject().name = "First";
        AddMainCamera(s, {0.f, 0.f}).gameObject().name = "Second";
    };
    Load();
    ASSERT_NE(seenInAwake, nullptr);
    EXPECT_EQ(seenInAwake->gameObject().name, "First");

    auto mainName = [&]() -> std::string {
        const Camera* c = Camera::main(engine());
        return c ? c->gameObject().name : "none";
    };
    // No frame runs between these checks, so every change of tag or activity must show in the very
    // next call.
    EXPECT_EQ(mainName(), "First");
    engine().Find("First")->tag = "Untagged";
    EXPECT_EQ(mainName(), "Second");
    engine().Find("First")->tag = "MainCamera";
    // The tag is restored first, so that only the inactive state can rule First out.
    engine().Find("First")->SetActive(false);
    EXPECT_EQ(mainName(), "Second");
    engine().Find("Second")->tag = "Untagged";
    // First has the tag but is inactive, Second is active but lacks the tag: neither qualifies.
    EXPECT_EQ(mainName(), "none");

    // A camera destroyed stays the main one until the frame ends.
    engine().Find("Second")->tag = "MainCamera";
    engine().Destroy(engine().Find("Second"));
    EXPECT_EQ(mainName(), "Second");
    Frames(1);
    EXPECT_EQ(mainName(), "none");
    // A camera added outside build is found without another frame.
    AddMainCamera(engine().activeScene(), {});
    EXPECT_EQ(mainName(), "Main Camera");
}

TEST_F(RenderFixture, ObjectsWithoutAnActiveRendererCostTheWorldPassNothing) {
    build = [&](Scene& s) {
        AddMainCamera(s, {0.f, 0.f});
        for (int i = 0; i < 3; ++i) AddMarked(s.CreateObject("Shown"), i);
    };
    Load();
    Frames(1);
    // Baseline: the three shown quads, before anything idle is added.
    ASSERT_EQ(world.lastConsidered(), 3);

    Scene& scene = engine().activeScene();
    SceneObject& parked = scene.CreateObject("Parked");
    parked.SetActive(false);
    // Two kinds of idle object, 500 of each: active without a renderer, and with a renderer under
    // an inactive parent. Neither may raise the count, and a hidden quad that got drawn would
    // appear as id 50.
    for (int i = 0; i < 500; ++i) {
        scene.CreateObject("Static").SetLocalPosition({float(i), 0.f, 0.f});
        AddMarked(scene.CreateObject("Hidden", &parked), 50);
    }
    Frames(2);
    EXPECT_EQ(world.lastConsidered(), 3);
    EXPECT_EQ(Drawn(device), (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace dw::test
