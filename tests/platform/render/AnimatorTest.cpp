/*
 * Drives an animator through clips with known keys and compares the animated properties, the clip
 * time and the events fired. The fixture builds a banner with a child light and two states, a
 * looping Idle and a two-second Show, and loads the scene before the test body runs. Time moves on
 * either through frames, 1/60 s by default and subject to the time scale, or through Advance,
 * which steps the animator directly. Event callbacks append to a shared list, so its order and
 * length tell what fired.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "support/CapturingLogSink.h"

namespace dw::test {
namespace {

class Animation : public RenderFixture {
  protected:
    // Set when the build function runs inside Load; the scene owns the objects, and these pointers
    // merely refer to them.
    Animator* anim = nullptr;
    SceneObject* banner = nullptr;
    SceneObject* light = nullptr;
    std::vector<std::string> fired;

    void SetUp() override {
        build = [this](Scene& s) {
            banner = &s.CreateObject("Banner");
            light = &s.CreateObject("Light", banner);
            light->AddComponent<SpriteRenderer>(Sprite::Whole("", 10, 10));
            // The light starts inactive, so the tracks have to find and change a child that is
            // switched off.
            light->SetActive(false);
            anim = &banner->AddComponent<Animator>();
            // Idle is added first and is the state that plays on enable and after a reset.
            AnimationClip idle("Idle", 1.f, true);
            idle.Position("", {{0.f, {0.f, 0.f}}});
            anim->AddState(std::move(idle));
            AnimationClip show("Show", 2.f);
            // The position has its last key at 1 s, halfway through the clip, and holds that value
            // while the other tracks run on to 2 s.
            show.Position("", {{0.f, {0.f, -100.f}}, {1.f, {0.f, 0.f}}})
                .Scale("", {{0.f, {1.f, 1.f}}, {2.f, {2.f, 3.f}}})
                .Rotation("", {{0.f, 0.f}, {2.f, 90.f}})
                .Tint("Light", {{0.f, Color::White()}, {2.f, Color{1.f, 0.f, 0.f, 0.f}}})
                .Active("Light", {{0.f, false}, {0.5f, true}})
                .Event(0.25f, [this] { fired.push_back("a"); })
                .Event(0.5f, [this] { fired.push_back("b"); })
                .Event(1.5f, [this] { fired.push_back("c"); });
            anim->AddState(std::move(show));
        };
        Load();
    }
};

TEST_F(Animation, InterpolatesEveryPropertyAndSwitchesByName) {
    Frames(3);
    EXPECT_EQ(anim->currentState(), "Idle");  // the default state plays on enable
    anim->Play("Show");
    EXPECT_EQ(anim->currentState(), "Show");
    EXPECT_FLOAT_EQ(banner->localPosition().y, -100.f);  // first key applied at once
    Frames(30);                                          // 0.5 s
    // A quarter of the two-second clip has passed. Position is halfway to its key at 1 s, so -50;
    // scale is 1 + 0.25 * 1 and 1 + 0.25 * 2; rotation is 0.25 * 90; alpha is 1 - 0.25.
    EXPECT_NEAR(banner->localPosition().y, -50.f, 1e-3f);
    EXPECT_NEAR(banner->localScale().x, 1.25f, 1e-3f);
    EXPECT_NEAR(banner->localScale().y, 1.5f, 1e-3f);
    EXPECT_NEAR(banner->localRotation(), 22.5f, 1e-3f);
    EXPECT_NEAR(light->GetComponent<SpriteRenderer>()->tint.a, 0.75f, 1e-3f);
    EXPECT_TRUE(light->activeSelf());
    EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-3f);

    Frames(120);  // past the end of the one-shot: held at the last keys
    EXPECT_TRUE(anim->finished());
    EXPECT_NEAR(banner->localScale().y, 3.f, 1e-4f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.f);
}

TEST_F(Animation, EventsFireOnceEvenWhenAFrameJumpsOverThem) {
    anim->Play("Show");
    Frames(1, 0.1f);  // 0.1 s: before the first event
    EXPECT_TRUE(fired.empty());
    Frames(1, 0.1f);  // the frame clamp is 0.1 s; five such frames pass a and b
    Frames(1, 0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
    // From 0.3 s to 1.8 s in one call; both events in between have to fire, in order of time.
    anim->Advance(1.5f);  // one long step over b and c
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c"}));
    // The clip ends during these frames and holds its end, which must not fire events again.
    Frames(60);
    EXPECT_EQ(fired.size(), 3u);
    anim->Play("Show");  // playing again re-arms them
    anim->Advance(2.f);
    EXPECT_EQ(fired.size(), 6u);
}

TEST_F(Animation, FollowsTheTimeScaleUnlessUnscaled) {
    anim->Play("Show");
    engine().SetTimeScale(0.f);
    Frames(120);
    // Play applied the first keys, but with a time scale of zero no clip time may pass.
    EXPECT_FLOAT_EQ(anim->time(), 0.f);
    EXPECT_TRUE(fired.empty());
    engine().SetTimeScale(0.5f);
    Frames(60);  // 1 s real, 0.5 s game
    EXPECT_NEAR(anim->time(), 0.5f, 1e-3f);
    engine().SetTimeScale(0.f);
    // With the game still stopped, 30 frames of real time add 0.5 s to the 0.5 s reached before.
    anim->useUnscaledTime = true;
    Frames(30);
    EXPECT_NEAR(anim->time(), 1.f, 1e-3f);
}

TEST_F(Animation, LoopingEventsFireEveryCycle) {
    int beeps = 0;
    AnimationClip blink("Blink", 0.5f, true);
    blink.Event(0.f, [&] { ++beeps; });
    anim->AddState(std::move(blink));
    anim->Play("Blink");
    Frames(1);
    EXPECT_EQ(beeps, 1);  // the start moment counts
    // The clip runs from 1/60 s to about 2.017 s and crosses the starts at 0.5, 1, 1.5 and 2.
    anim->Advance(2.f);   // four more cycle starts
    EXPECT_EQ(beeps, 5);
    // For a looping clip the value counts whole cycles and doesn't wrap: four cycles plus (1/60) /
    // 0.5 of the next, about 4.033.
    EXPECT_NEAR(anim->normalizedTime(), 4.f + 1.f / 60.f / 0.5f, 1e-3f);
}

TEST_F(Animation, ResetPutsEverythingBackAndReplaysTheFirstKeys) {
    anim->Play("Show");
    Frames(90);
    EXPECT_TRUE(light->activeSelf());
    anim->Reset();
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_FLOAT_EQ(banner->localPosition().y, 0.f);
    // Idle animates the position alone, so scale, rotation, tint and the active flag return to
    // their first values by the reset itself, not by Idle's keys.
    EXPECT_FLOAT_EQ(banner->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(banner->localRotation(), 0.f);
    EXPECT_FALSE(light->activeSelf());
    EXPECT_FLOAT_EQ(light->GetComponent<SpriteRenderer>()->tint.a, 1.f);
    EXPECT_FLOAT_EQ(anim->time(), 0.f);
}

TEST_F(Animation, AnEventMayStartAnotherState) {
    AnimationClip first("First", 1.f);
    // The single Advance below spans both events. The first one changes the state from inside the
    // callback, while the animator is still working through that step.
    first.Event(0.5f, [this] { anim->Play("Idle"); }).Event(0.6f, [this] {
        fired.push_back("late");
    });
    anim->AddState(std::move(first));
    anim->Play("First");
    anim->Advance(1.f);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(fired.empty());  // the old state's later events are dropped

    CapturingLogSink log;
    // An unknown name leaves the current state playing and reports an error that names both the
    // object and the state.
    anim->Play("Nope");
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(log.HasError("Animator on Banner has no state \"Nope\""));
}

}  // namespace
}  // namespace dw::test
