/*
 * Runs the engine one frame at a time over small scenes and compares the callbacks its components
 * received with a written-out list. The components append to a vector that belongs to the test,
 * and each test clears it between frames so a comparison covers just the stretch it is about.
 * Scene builders and components hold that vector by reference or pointer, so it is declared ahead
 * of the harness and outlives it. Frame lengths are picked against the 0.02 s fixed step, which
 * decides whether FixedUpdate shows up in a list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineHarness.h"
#include "platform/core/Behaviour.h"

namespace dw {
namespace {

// Logs every callback it receives, so tests assert the order instead of assuming it.
struct Recorder : Behaviour {
    // Borrowed from the test: Note writes through it unchecked, so it must point to a live vector
    // before the first callback.
    std::vector<std::string>* log = nullptr;
    std::string id;
    bool seqStarted = false;

    Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void Note(const std::string& what) { log->push_back(id + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        // Logged before the sequences start, so whatever they do comes after Start in the list.
        Note("Start");
        StartSequence(Frames());
        StartSequence(AtEnd());
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // The wait comes ahead of the note, so the first "Sequence" entry falls in the frame after
    // Start. The loop has no end of its own; the co_await is what hands control back to the engine
    // in each round.
    Sequence Frames() {
        for (;;) {
            co_await NextFrame();
            Note("Sequence");
        }
    }
    // Same shape as Frames, but this wait ends in the very frame it began: the first "EndOfFrame"
    // entry is already in the frame that ran Start.
    Sequence AtEnd() {
        for (;;) {
            co_await EndOfFrame();
            Note("EndOfFrame");
        }
    }
};

TEST(FrameOrder, AwakeOfAllBeforeAnyStartAndPhasesInOrder) {
    std::vector<std::string> log;
    SceneTable table;
    table.Add("A", [&](Scene& s) {
        s.CreateObject("one").AddComponent<Recorder>(&log, "a");
        s.CreateObject("two").AddComponent<Recorder>(&log, "b");
    });
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    // Loading alone wakes and enables, object by object, and starts nothing; Start is left to the
    // next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    log.clear();
    h.engine->Frame(0.02f);  // exactly one fixed step
    // Both Starts come ahead of the first fixed step. There is no Sequence entry yet, because
    // Frames began to wait for the next frame during this one.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate",
                                             "b.FixedUpdate", "a.Update", "b.Update",
                                             "a.LateUpdate", "b.LateUpdate", "a.EndOfFrame",
                                             "b.EndOfFrame"}));
    log.clear();
    h.engine->Frame(0.02f);
    // From the second frame on Start is gone and the sequences resume between the Update pass and
    // the LateUpdate pass.
    EXPECT_EQ(log, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                             "b.Update", "a.Sequence", "b.Sequence",
                                             "a.LateUpdate", "b.LateUpdate", "a.EndOfFrame",
                                             "b.EndOfFrame"}));
}

TEST(FrameOrder, FixedStepsFollowAccumulatedScaledTime) {
    std::vector<std::string> log;
    SceneTable table;
    table.Add("A", [&](Scene& s) { s.CreateObject("one").AddComponent<Recorder>(&log, "a"); });
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    // Captures log by reference and counts anew at each call, so clearing the log between the
    // stretches also resets the count.
    auto count = [&] { return std::count(log.begin(), log.end(), "a.FixedUpdate"); };

    // A frame of 1/60 s is about 0.0167 s, shorter than a step, so the total of 50 is reached only
    // if the time left over is carried from frame to frame.
    h.Frames(60);  // one second at 60 fps: 50 steps of 0.02 s
    EXPECT_EQ(count(), 50);
    log.clear();
    // At half speed the same 60 frames hold 0.5 s of game time, and 0.5 / 0.02 = 25 steps.
    h.engine->SetTimeScale(0.5f);
    h.Frames(60);
    EXPECT_EQ(count(), 25);
    log.clear();
    h.engine->SetTimeScale(0.f);
    h.Frames(60);
    EXPECT_EQ(count(), 0);
    // A time scale of zero stops the fixed steps but not the frames: Update still runs once in
    // each of the 60.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Update"), 60);
}

TEST(FrameOrder, StalledFrameIsClamped) {
    test::EngineHarness h;
    h.engine->Frame(5.f);
    // The limit applies before scaling, so even the unscaled delta reports kMaxFrameTime and not 5
    // s, and the game clock moves on by no more than that.
    EXPECT_FLOAT_EQ(h.engine->time().unscaledDeltaTime, Engine::kMaxFrameTime);
    EXPECT_NEAR(h.engine->time().time, Engine::kMaxFrameTime, 1e-6);
}

TEST(FrameOrder, DestroyAndSceneSwitchHappenAtEndOfFrame) {
    std::vector<std::string> log;
    SceneTable table;
    table.Add("A", [&](Scene& s) { s.CreateObject("one").AddComponent<Recorder>(&log, "a"); });
    table.Add("B", [&](Scene& s) { s.CreateObject("two").AddComponent<Recorder>(&log, "b"); });
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    // Gets Start out of the way and leaves both sequences waiting, which is why the list below has
    // a.Sequence and no a.Start.
    h.Frames(1);
    log.clear();

    SceneObject* one = h.engine->Find("one");
    // The Ref turns false once its object is gone, so it can be asked after the frame, when the
    // raw pointer must no longer be used.
    Ref<SceneObject> ref(one);
    // Only a request, as is Destroy: the scene and the object both stay whole until the frame has
    // run all its passes.
    h.engine->LoadScene(1);
    h.engine->Destroy(one);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    // The earlier frame left about 0.0167 s towards a step; 0.001 s more makes 0.0177 s, still
    // under 0.02 s, so no FixedUpdate is logged.
    h.Frames(1, 0.001f);  // too short for a fixed step
    EXPECT_FALSE(ref);
    EXPECT_EQ(h.engine->activeScene().name(), "B");
    // a ran its whole frame, then was torn down, then B woke.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.Sequence", "a.LateUpdate",
                                             "a.EndOfFrame", "a.OnDisable", "a.OnDestroy",
                                             "b.Awake", "b.OnEnable"}));
}

// A behaviour that, in its Update, runs what the test gave it: switching others on and
// off in the middle of the Update pass.
struct Switcher : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string id;
    // Work for a single Update; empty means there is nothing to do.
    std::function<void()> onUpdate;
    Switcher(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void Start() override { log->push_back(id + ".Start"); }
    void Update() override {
        // Logged before the action runs, so entries the action causes come after this one.
        log->push_back(id + ".Update");
        // The member is emptied before the call, so an action runs once and does not repeat in
        // later frames unless the test sets it again.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

// The frame calls only what is enabled, awake and active, in the order the behaviours
// were made, as each is reached: one switched on during a pass runs in that pass when
// its place comes later and starts first, one made during the pass waits a frame.
TEST(FrameOrder, SwitchingOnAndOffDuringAPassKeepsTheOrderTheyWereMadeIn) {
    std::vector<std::string> log;
    SceneTable table;
    table.Add("A", [&](Scene& s) {
        for (const char* name : {"a", "b", "c", "d"})
            s.CreateObject(name).AddComponent<Switcher>(&log, name);
    });
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    // Relies on objects() keeping creation order and on the names running from "a" without a gap:
    // "c" gives 'c' - 'a' = 2, the third object.
    auto get = [&](const char* name) {
        return h.engine->activeScene().objects().at(name[0] - 'a')->GetComponent<Switcher>();
    };
    Switcher& a = *get("a");
    Switcher& c = *get("c");
    Switcher& d = *get("d");
    // Uses up the four Starts, so the cases below see only Updates from these objects.
    h.Frames(1);
    log.clear();

    struct Case {
        const char* what;
        std::function<void()> before;  // between frames
        std::function<void()> inA;     // inside a's Update
        std::vector<std::string> expected;
    };
    // The cases form one story and depend on their order: each begins with the state the one
    // before left. The second undoes what the first switched off, and the last sees the object the
    // fifth made.
    const Case cases[] = {
        {"c and its object off, from a",
         [] {},
         [&] {
             // c goes off through its own switch and d through its object. Both stand behind a in
             // the pass, so they are already skipped in the frame that turns them off.
             c.SetEnabled(false);
             d.gameObject().SetActive(false);
         },
         {"a.Update", "b.Update"}},
        {"both on again, from a",
         [] {},
         [&] {
             // Their places are still ahead when a runs, so both are called in this same pass;
             // having started long ago, they log no second Start.
             c.SetEnabled(true);
             d.gameObject().SetActive(true);
         },
         {"a.Update", "b.Update", "c.Update", "d.Update"}},
        {"a switched off between frames is not called",
         [&] { a.gameObject().SetActive(false); },
         [] {},
         {"b.Update", "c.Update", "d.Update"}},
        {"a on again between frames", [&] { a.gameObject().SetActive(true); }, [] {},
         {"a.Update", "b.Update", "c.Update", "d.Update"}},
        {"a new one made from a waits for the next frame",
         [] {},
         [&] {
             h.engine->activeScene().CreateObject("e").AddComponent<Switcher>(&log, "e");
         },
         {"a.Update", "b.Update", "c.Update", "d.Update"}},
        {"the new one starts and runs last", [] {}, [] {},
         {"e.Start", "a.Update", "b.Update", "c.Update", "d.Update", "e.Update"}},
    };
    for (const Case& k : cases) {
        log.clear();
        k.before();
        // Set anew for each case, which also replaces an action left over when a was switched off
        // and never ran it.
        a.onUpdate = k.inA;
        h.Frames(1, 0.001f);
        EXPECT_EQ(log, k.expected) << k.what;
    }

    // Switched off before it ever started: it starts when it is first reached again, in
    // the Start step of the next frame.
    log.clear();
    SceneObject& f = h.engine->activeScene().CreateObject("f");
    // Off before the component is added, so f's Switcher has had no chance to start.
    f.SetActive(false);
    f.AddComponent<Switcher>(&log, "f");
    h.Frames(1, 0.001f);
    a.onUpdate = [&] { f.SetActive(true); };
    h.Frames(1, 0.001f);
    h.Frames(1, 0.001f);
    // The last frame logs exactly seven entries, one Start and six Updates. Had f started in the
    // frame that switched it on, the last frame would hold six, and the tail would begin with an
    // entry from the frame before.
    const std::vector<std::string> tail(log.end() - 7, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"f.Start", "a.Update", "b.Update", "c.Update",
                                              "d.Update", "e.Update", "f.Update"}));
}

// Each pass calls the behaviours whose class (or a base of it) has that hook, in the
// order they were made, however the hooks are spread over the classes.
struct LateOnly : Behaviour {
    std::vector<std::string>* log = nullptr;
    explicit LateOnly(std::vector<std::string>* l) : log(l) {}
    void Start() override { log->push_back("late.Start"); }
    void LateUpdate() override { log->push_back("late.LateUpdate"); }
};
// Update is written once here and asks the virtual name() what to log, so the list shows which
// class an inherited Update ran for.
struct UpdateBase : Behaviour {
    std::vector<std::string>* log = nullptr;
    explicit UpdateBase(std::vector<std::string>* l) : log(l) {}
    void Update() override { log->push_back(name() + ".Update"); }
    virtual std::string name() const { return "base"; }
};
// Has hooks from two levels, Update from its base and FixedUpdate of its own, and must be called
// in both passes.
struct UpdateHeir : UpdateBase {
    using UpdateBase::UpdateBase;
    std::string name() const override { return "heir"; }
    void FixedUpdate() override { log->push_back("heir.FixedUpdate"); }
};
// Belongs to none of the per-frame passes, yet its Start must still be called.
struct StartOnly : Behaviour {
    std::vector<std::string>* log = nullptr;
    explicit StartOnly(std::vector<std::string>* l) : log(l) {}
    void Start() override { log->push_back("start.Start"); }
};

TEST(FrameOrder, EachPassCallsTheClassesThatHaveItsHookInTheOrderTheyWereMade) {
    // Start does not count as a pass hook, so this mask is empty. The heir's mask joins the
    // inherited bit with its own; a base's hook left out of it would fail the build here.
    static_assert(Behaviour::HooksOf<StartOnly>() == 0);
    static_assert(Behaviour::HooksOf<UpdateBase>() == Behaviour::kUpdate);
    static_assert(Behaviour::HooksOf<UpdateHeir>() == (Behaviour::kUpdate | Behaviour::kFixedUpdate));
    std::vector<std::string> log;
    SceneTable table;
    // The classes are mixed on purpose: heir and base are apart, and late stands before r, so
    // grouping the calls by class would give another order than the one expected.
    table.Add("A", [&](Scene& s) {
        s.CreateObject("one").AddComponent<UpdateHeir>(&log);
        s.CreateObject("two").AddComponent<StartOnly>(&log);
        s.CreateObject("three").AddComponent<LateOnly>(&log);
        s.CreateObject("four").AddComponent<UpdateBase>(&log);
        s.CreateObject("five").AddComponent<Recorder>(&log, "r");
    });
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    log.clear();
    h.engine->Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"start.Start", "late.Start", "r.Start",
                                             "heir.FixedUpdate", "r.FixedUpdate",
                                             "heir.Update", "base.Update", "r.Update",
                                             "late.LateUpdate", "r.LateUpdate",
                                             "r.EndOfFrame"}));
    // Off and on again between frames: back in its place, and it does not start twice.
    SceneObject& three = *h.engine->activeScene().objects().at(2);
    three.SetActive(false);
    // Runs one whole frame with the object off; its entries are cleared before the frame that is
    // compared.
    h.engine->Frame(0.02f);
    three.SetActive(true);
    log.clear();
    h.engine->Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"heir.FixedUpdate", "r.FixedUpdate",
                                             "heir.Update", "base.Update", "r.Update",
                                             "r.Sequence", "late.LateUpdate",
                                             "r.LateUpdate", "r.EndOfFrame"}));
}

}  // namespace
}  // namespace dw
