/*
 * Checks how objects and components live in the engine: how they are looked up, when they wake,
 * start and go away, how children follow their parent, and how scenes replace each other. Most
 * tests build a scene through OneScene, load it at once with LoadSceneNow, then run frames and
 * read counters or pointers. What matters throughout is which effects come inside the call itself,
 * as waking does, and which wait for a frame, as Start, destruction and scene switches do.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/core/Behaviour.h"

namespace dw {
namespace {

// Counts calls instead of logging them, as these tests ask how often a callback came and not in
// what order.
struct Counter : Behaviour {
    int awakes = 0, starts = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// The given scene gets index 0 and the small "Next" index 1, which the tests that switch scenes
// rely on.
SceneTable OneScene(SceneBuilder b) {
    SceneTable t;
    t.Add("Main", std::move(b));
    t.Add("Next", [](Scene& s) { s.CreateObject("next"); });
    return t;
}

TEST(ObjectModel, LookupByTagNamePathSkipsInactive) {
    test::EngineHarness h(OneScene([](Scene& s) {
        SceneObject& canvas = s.CreateObject("Canvas HUD");
        SceneObject& text = s.CreateObject("ProgressText", &canvas);
        text.tag = "Label";
        SceneObject& hidden = s.CreateObject("Hidden", &canvas);
        hidden.tag = "Label";
        // Same tag as the text but inactive: the engine's lookups by path, tag and name must pass
        // over it, so just one "Label" is found.
        hidden.SetActive(false);
    }));
    h.engine->LoadSceneNow(0);
    EXPECT_EQ(h.engine->FindPath("Canvas HUD/ProgressText")->name, "ProgressText");
    EXPECT_EQ(h.engine->FindPath("Canvas HUD/Hidden"), nullptr);
    EXPECT_EQ(h.engine->FindPath("Canvas HUD/Nope"), nullptr);
    EXPECT_EQ(h.engine->FindAllWithTag("Label").size(), 1u);
    EXPECT_EQ(h.engine->Find("Hidden"), nullptr);
    SceneObject* canvas = h.engine->Find("Canvas HUD");
    EXPECT_EQ(canvas->Find("Hidden")->name, "Hidden") << "direct lookup sees inactive children";
    // Children keep the order they were made in, inactive ones included; an index past the last
    // gives null.
    EXPECT_EQ(canvas->GetChild(1)->name, "Hidden");
    EXPECT_EQ(canvas->GetChild(2), nullptr);
    EXPECT_EQ(canvas->GetChild(0)->Path(), "Canvas HUD/ProgressText");
}

// Adds nothing, so it differs from Counter in type alone and only the class match can tell them
// apart.
struct Tally : Counter {};

// The first component in order that is the class or derives from it, whether the class
// asked for is the component's own, a base of it, or of none.
TEST(ObjectModel, GetComponentFindsTheFirstOfTheClassOrDerived) {
    test::EngineHarness h(OneScene([](Scene& s) { s.CreateObject("o"); }));
    h.engine->LoadSceneNow(0);
    SceneObject& o = *h.engine->Find("o");
    auto& tally = o.AddComponent<Tally>();
    o.AddComponent<Counter>();
    EXPECT_EQ(o.GetComponent<Counter>(), &tally) << "a derived one earlier in order wins";
    EXPECT_EQ(o.GetComponent<Tally>(), &tally);
    // Every component is a Behaviour, so asking for the common base gives whichever was added
    // first.
    EXPECT_EQ(o.GetComponent<Behaviour>(), &tally);
    SceneObject& p = h.engine->activeScene().CreateObject("p");
    auto& counter = p.AddComponent<Counter>();
    auto& later = p.AddComponent<Tally>();
    EXPECT_EQ(p.GetComponent<Counter>(), &counter);
    // The Counter in front is passed over: a base object is not a Tally, though a Tally counts as
    // a Counter.
    EXPECT_EQ(p.GetComponent<Tally>(), &later);
}

TEST(ObjectModel, InactiveObjectWakesWhenFirstActivated) {
    test::EngineHarness h(OneScene([](Scene& s) {
        SceneObject& o = s.CreateObject("late");
        o.AddComponent<Counter>();
        // Switched off after the component went on, but still inside the builder. The component
        // has not woken by then, which the count of 0 below confirms.
        o.SetActive(false);
    }));
    h.engine->LoadSceneNow(0);
    h.Frames(2);
    // Taken from the scene's list because Find does not see inactive objects.
    SceneObject* o = h.engine->activeScene().objects()[0].get();
    Counter* c = o->GetComponent<Counter>();
    EXPECT_EQ(c->awakes, 0);
    // Awake and OnEnable run inside this call, with no frame in between.
    o->SetActive(true);
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->enables, 1);
    EXPECT_EQ(c->starts, 0) << "Start waits for the next frame";
    h.Frames(1);
    EXPECT_EQ(c->starts, 1);
    // Each switch is felt at once, so one off and on adds one disable and one enable, while Awake
    // and Start stay at one for the component's life.
    o->SetActive(false);
    o->SetActive(true);
    h.Frames(1);
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->enables, 2);
    EXPECT_EQ(c->disables, 1);
}

TEST(ObjectModel, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
    test::EngineHarness h(OneScene([](Scene& s) {
        // Disabled on the component, not the object: the object is active and so the component
        // still wakes, but it is neither enabled nor started.
        s.CreateObject("car").AddComponent<Counter>().SetEnabled(false);
    }));
    h.engine->LoadSceneNow(0);
    Counter* c = h.engine->Find("car")->GetComponent<Counter>();
    h.Frames(2);
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->enables, 0);
    EXPECT_EQ(c->starts, 0);
    c->SetEnabled(true);
    h.Frames(1);
    EXPECT_EQ(c->enables, 1);
    EXPECT_EQ(c->starts, 1);
}

TEST(ObjectModel, InstantiateWakesAtOnceAndChildrenFollowTheParent) {
    // The function builds the whole subtree and returns its root, which is the object that
    // Instantiate then places.
    ObjectTemplate car{"Car", [](Scene& s) -> SceneObject& {
                           SceneObject& root = s.CreateObject("Car");
                           root.AddComponent<Counter>();
                           SceneObject& wheel = s.CreateObject("Wheel", &root);
                           wheel.SetLocalPosition({1.f, 0.f, 0.f});
                           return root;
                       }};
    test::EngineHarness h(OneScene([](Scene&) {}));
    h.engine->LoadSceneNow(0);
    SceneObject& copy = h.engine->Instantiate(car, {10.f, 5.f, 0.f}, 90.f);
    EXPECT_EQ(copy.GetComponent<Counter>()->awakes, 1);
    SceneObject* wheel = copy.Find("Wheel");
    // A quarter turn carries the wheel's offset from (1, 0) to (0, 1), and the root at (10, 5)
    // puts it at (10, 6).
    EXPECT_NEAR(wheel->position().x, 10.f, 1e-5);
    EXPECT_NEAR(wheel->position().y, 6.f, 1e-5);
    copy.SetLocalScale({0.3f, 0.3f, 0.3f});
    // The parent's scale shrinks the offset as well: 5 + 0.3 x 1 = 5.3.
    EXPECT_NEAR(wheel->position().y, 5.3f, 1e-5);
    copy.SetPosition({0.f, 0.f, 0.f});
    // Moving the root leaves its turn and scale alone, so the offset is still 0.3 upwards.
    EXPECT_NEAR(wheel->position().y, 0.3f, 1e-5);
}

TEST(ObjectModel, DelayedDestroyWaitsGameTime) {
    test::EngineHarness h(OneScene([](Scene& s) { s.CreateObject("coin"); }));
    h.engine->LoadSceneNow(0);
    Ref<SceneObject> coin(h.engine->Find("coin"));
    h.engine->Destroy(coin.get(), 0.5f);
    h.RunFor(0.4);
    EXPECT_TRUE(coin);
    h.engine->SetTimeScale(0.f);
    h.RunFor(1.0);
    EXPECT_TRUE(coin) << "a frozen game does not age the delay";
    h.engine->SetTimeScale(1.f);
    // Brings the game time to 0.4 + 0.2 = 0.6 s, past the 0.5 s delay; the frozen second between
    // them adds nothing.
    h.RunFor(0.2);
    EXPECT_FALSE(coin);
}

TEST(ObjectModel, PersistentObjectSurvivesSceneLoadsAndDestroyRemovesSubtree) {
    test::EngineHarness h(OneScene([](Scene& s) {
        SceneObject& keep = s.CreateObject("Sound");
        keep.tag = "SoundController";
        s.CreateObject("child", &s.CreateObject("parent"));
    }));
    h.engine->LoadSceneNow(0);
    SceneObject* keep = h.engine->FindWithTag("SoundController");
    h.engine->DontDestroyOnLoad(*keep);
    // Watches the child while only its parent is destroyed, so an empty Ref shows that the subtree
    // went along.
    Ref<SceneObject> child(h.engine->Find("child"));
    h.engine->Destroy(h.engine->Find("parent"));
    h.Frames(1);
    EXPECT_FALSE(child);
    h.engine->LoadScene(1);
    h.Frames(1);
    // The same pointer as before the load: the object itself was carried over, not made again.
    EXPECT_EQ(h.engine->FindWithTag("SoundController"), keep);
    EXPECT_NE(h.engine->Find("next"), nullptr);
}

TEST(ObjectModel, AsyncLoadSwitchesAFrameLater) {
    test::EngineHarness h(OneScene([](Scene&) {}));
    h.engine->LoadSceneNow(0);
    int loads = 0;
    // Added after the first scene is in, so the count covers the asynchronous load alone.
    h.engine->AddSceneLoaded([&](Scene& s) {
        ++loads;
        EXPECT_EQ(s.name(), "Next");
    });
    h.engine->LoadSceneAsync("Next");
    // Unlike LoadScene, which has switched by the end of one frame, the asynchronous load leaves
    // the old scene active for this one and switches in the next.
    h.Frames(1);
    EXPECT_EQ(h.engine->activeScene().name(), "Main");
    h.Frames(1);
    EXPECT_EQ(h.engine->activeScene().name(), "Next");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(h.engine->activeScene().buildIndex(), 1);
}

TEST(ObjectModel, SceneTableResolvesIndexOrName) {
    SceneTable t = OneScene([](Scene&) {});
    // Digits are taken as a build index and other text as a name. The table has two scenes, so "7"
    // is out of range and gives nothing, as an unknown name does.
    EXPECT_EQ(t.Resolve("1"), 1);
    EXPECT_EQ(t.Resolve("Main"), 0);
    EXPECT_EQ(t.Resolve("7"), std::nullopt);
    EXPECT_EQ(t.Resolve("Nope"), std::nullopt);
}

}  // namespace
}  // namespace dw
