/*
 * Runs coroutine sequences on a behaviour inside a small engine and checks when they advance, when
 * they end and that their frames are freed. Steps are counted on the Waiter, and a guard object
 * living in the coroutine frame reports the frame's destruction through a flag. The fixture loads
 * the scene and runs one frame before each test, so the tests start with a live, active object.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/core/Behaviour.h"

namespace dw {
namespace {

// Flips a flag when the coroutine frame holding it is freed.
struct FrameGuard {
    bool* freed;
    ~FrameGuard() { *freed = true; }
};

struct Waiter : Behaviour {
    int steps = 0;
    bool freed = false;
    bool* freedFlag = &freed;  // tests point it at their own flag to outlive the behaviour

    // The loop has no exit, so the guard's flag is set when the frame is destroyed from outside,
    // not by the sequence finishing.
    Sequence GameTicks(double every) {
        FrameGuard guard{freedFlag};
        for (;;) {
            co_await WaitSeconds(every);
            ++steps;
        }
    }
    Sequence RealTicks(double every) {
        FrameGuard guard{freedFlag};
        for (;;) {
            co_await WaitRealSeconds(every);
            ++steps;
        }
    }
    Sequence RunsAtOnce() {
        ++steps;
        co_await NextFrame();
        ++steps;
    }
};

struct SequenceTest : ::testing::Test {
    SequenceTest() {
        // Scenes are loaded by their place in the table: 0 holds the Waiter and 1 is empty.
        SceneTable table;
        table.Add("S", [](Scene& s) { s.CreateObject("holder").AddComponent<Waiter>(); });
        table.Add("Other", [](Scene&) {});
        h = std::make_unique<test::EngineHarness>(std::move(table));
        h->engine->LoadSceneNow(0);
        h->Frames(1);
        waiter = h->engine->Find("holder")->GetComponent<Waiter>();
    }
    std::unique_ptr<test::EngineHarness> h;
    Waiter* waiter = nullptr;
};

TEST_F(SequenceTest, RunsToFirstWaitWhenStarted) {
    waiter->StartSequence(waiter->RunsAtOnce());
    EXPECT_EQ(waiter->steps, 1);
    h->Frames(1);
    EXPECT_EQ(waiter->steps, 2);
    EXPECT_EQ(h->engine->runningSequenceCount(), 0);
}

TEST_F(SequenceTest, GameTimeWaitsFollowTheTimeScaleRealTimeWaitsDoNot) {
    waiter->StartSequence(waiter->GameTicks(0.1));
    h->RunFor(1.0, 0.01f);
    // One second in steps of 0.01 gives about ten waits of 0.1; the tolerance covers waits that
    // end a frame late.
    EXPECT_NEAR(waiter->steps, 10, 1);
    h->engine->SetTimeScale(0.f);
    const int frozen = waiter->steps;
    h->RunFor(1.0, 0.01f);
    EXPECT_EQ(waiter->steps, frozen);

    // The time scale is still 0 here, so these ticks can come from real time alone. The second
    // Waiter keeps its own step count.
    Waiter& other = h->engine->Find("holder")->AddComponent<Waiter>();
    other.StartSequence(other.RealTicks(0.1));
    h->RunFor(1.0, 0.01f);
    EXPECT_NEAR(other.steps, 10, 1);
}

TEST_F(SequenceTest, EndsAndFreesWhenItsObjectIsDeactivated) {
    waiter->StartSequence(waiter->GameTicks(0.1));
    h->RunFor(0.25);
    waiter->gameObject().SetActive(false);
    EXPECT_TRUE(waiter->freed) << "the coroutine frame is freed at once";
    EXPECT_EQ(h->engine->runningSequenceCount(), 0);
    const int steps = waiter->steps;
    // Activating the object again must not revive the sequence that ended.
    waiter->gameObject().SetActive(true);
    h->RunFor(1.0);
    EXPECT_EQ(waiter->steps, steps);
}

TEST_F(SequenceTest, EndsWhenItsObjectIsDestroyedOrTheSceneUnloads) {
    // The behaviour goes away with its object, so the flag has to live outside it to be read
    // afterwards.
    bool freed = false;
    waiter->freedFlag = &freed;
    waiter->StartSequence(waiter->GameTicks(0.1));
    h->engine->Destroy(&waiter->gameObject());
    h->Frames(1);
    EXPECT_TRUE(freed);
    EXPECT_EQ(h->engine->runningSequenceCount(), 0);

    h->engine->LoadSceneNow(0);
    h->Frames(1);
    // The earlier waiter pointer is dead after the destroy and the reload, so the new one is
    // looked up.
    Waiter* fresh = h->engine->Find("holder")->GetComponent<Waiter>();
    fresh->StartSequence(fresh->GameTicks(0.1));
    EXPECT_EQ(h->engine->runningSequenceCount(), 1);
    // LoadScene asks for the load and the next frame carries it out, unlike LoadSceneNow.
    h->engine->LoadScene(1);
    h->Frames(1);
    EXPECT_EQ(h->engine->runningSequenceCount(), 0);
}

TEST_F(SequenceTest, StopEndsOnlyThatSequence) {
    auto a = waiter->StartSequence(waiter->GameTicks(0.1));
    waiter->StartSequence(waiter->RunsAtOnce());
    waiter->StopSequence(a);
    // RunsAtOnce holds no guard, so the flag speaks for the stopped sequence; the other still
    // waits for its next frame and is the one counted.
    EXPECT_TRUE(waiter->freed);
    EXPECT_EQ(h->engine->runningSequenceCount(), 1);
    waiter->StopSequence(a);  // stopping twice is harmless
}

TEST_F(SequenceTest, InactiveObjectStartsNothing) {
    waiter->gameObject().SetActive(false);
    auto handle = waiter->StartSequence(waiter->GameTicks(0.1));
    EXPECT_FALSE(handle);
    EXPECT_EQ(h->engine->runningSequenceCount(), 0);
}

}  // namespace
}  // namespace dw
