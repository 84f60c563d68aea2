/*
 * Runs the sound controller's fades in a two-scene engine and reads the volumes back as game time
 * passes. Sounds builds the scenes, loads the menu and runs one frame; a test then starts a fade
 * on the "Caller" object and advances time with RunFor or Trace. The fade's life therefore hangs
 * on the caller, while the volume lives in the source and the fade direction in the controller.
 * The last test swaps scenes to check that one controller remains.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineHarness.h"
#include "audio/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"

namespace dw::test {
namespace {

// A long looping clip, so the sources stay "playing" for as long as a test runs.
const AudioClip* Tone() {
    static const AudioClip clip =
        ClipFromFloats(std::vector<float>(44100, 0.25f), 44100, 1, "tone");
    return &clip;
}

// The menu holds the sound controller; "Caller" stands for the car or the menu code that
// runs the fades on its own object.
void BuildMenu(Scene& s) {
    SceneObject& o = s.CreateObject("SoundController");
    o.tag = "SoundController";
    auto& sound = o.AddComponent<SoundController>();
    for (auto* field : {&sound.menuSound, &sound.engineSound}) {
        auto& src = s.CreateObject("Source", &o).AddComponent<AudioSource>();
        src.clip = Tone();
        // The clip lasts 44100 / 44100 = 1 s, so a source that did not loop could end by itself
        // and blur the isPlaying checks.
        src.loop = true;
        *field = src;
    }
    s.CreateObject("Caller").AddComponent<Behaviour>();
}

struct Sounds {
    Sounds() {
        SceneTable table;
        table.Add("Menu", BuildMenu);
        // Has no controller of its own, so an Instance() found after loading this scene must have
        // come from the menu.
        table.Add("Level", [](Scene& s) { s.CreateObject("Caller").AddComponent<Behaviour>(); });
        h = std::make_unique<EngineHarness>(std::move(table));
        h->engine->LoadSceneNow(0);
        h->Frames(1);
    }
    SoundController& sound() { return *SoundController::Instance(); }
    // Looked up by name at each call, so it follows scene loads but must not be used once "Caller"
    // is destroyed.
    Behaviour& caller() { return *h->engine->Find("Caller")->GetComponent<Behaviour>(); }
    // Volumes seen at the end of each 0.1 s of game time.
    std::vector<float> Trace(AudioSource& src, int steps) {
        std::vector<float> v;
        for (int i = 0; i < steps; ++i) {
            // Ten frames of 0.01 s, so entry i is the volume after (i + 1) * 0.1 s.
            h->RunFor(0.1, 0.01f);
            v.push_back(src.volume());
        }
        return v;
    }
    std::unique_ptr<EngineHarness> h;
};

TEST(SoundController, MenuFadeOutStepsToSilenceAndStopsTheSource) {
    Sounds s;
    AudioSource& menu = *s.sound().menuSound;
    menu.SetVolume(1.f);
    menu.Play();
    s.caller().StartSequence(s.sound().FadeOut(&menu, 0.1f, 0.f));
    EXPECT_FLOAT_EQ(menu.volume(), 0.9f) << "the first step is at once";
    const std::vector<float> v = s.Trace(menu, 9);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(v[i], 0.8f - 0.1f * i, 1e-4f) << i;
    EXPECT_EQ(v[8], 0.f) << "the tenth step goes below 0 and is clamped";
    EXPECT_FALSE(menu.isPlaying());
    // The source is already silent, but the sequence is still waiting out its last 0.1 s and ends
    // when it wakes.
    s.h->RunFor(0.1, 0.01f);
    EXPECT_EQ(s.h->engine->runningSequenceCount(), 0) << "ends at its next step, ~1 s in";
}

TEST(SoundController, FadeInOfSilentSourceStartsItAndClimbsToTheBound) {
    Sounds s;
    AudioSource& engine = *s.sound().engineSound;
    engine.SetVolume(0.f);
    s.caller().StartSequence(s.sound().FadeIn(&engine, 0.02f, 0.9f));
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_FLOAT_EQ(engine.volume(), 0.04f) << "0.02 to start, then the first step";
    // From 0.04 the bound is (0.9 - 0.04) / 0.02 = 43 steps away, so 50 steps leave time for the
    // sequence to end. The tolerance is one step.
    const std::vector<float> v = s.Trace(engine, 50);
    EXPECT_NEAR(v[0], 0.06f, 1e-4f);
    EXPECT_NEAR(v[1], 0.08f, 1e-4f);
    EXPECT_NEAR(v.back(), 0.9f, 0.02f);
    EXPECT_EQ(s.h->engine->runningSequenceCount(), 0);
}

TEST(SoundController, NewestFadeDirectionWinsAndFadesStopWithTheFrozenGame) {
    Sounds s;
    AudioSource& engine = *s.sound().engineSound;
    engine.SetVolume(0.5f);
    engine.Play();
    s.caller().StartSequence(s.sound().FadeIn(&engine, 0.05f, 0.9f));
    // One step at once and one at 0.1 s: 0.5 + 2 * 0.05 = 0.6.
    s.h->RunFor(0.15, 0.01f);
    EXPECT_NEAR(engine.volume(), 0.6f, 1e-4f);
    s.caller().StartSequence(s.sound().FadeOut(&engine, 0.05f, 0.1f));
    EXPECT_FALSE(s.sound().fadeIn);
    const std::vector<float> v = s.Trace(engine, 3);
    EXPECT_LT(v[2], v[0]) << "the fade-in ended at its next step; the volume falls";
    s.h->engine->SetTimeScale(0.f);
    const float frozen = engine.volume();
    s.h->RunFor(1.0, 0.01f);
    EXPECT_EQ(engine.volume(), frozen) << "fades wait in game time";
}

TEST(SoundController, FadeEndsWhenItsCallersObjectIsDestroyed) {
    Sounds s;
    AudioSource& menu = *s.sound().menuSound;
    menu.SetVolume(1.f);
    menu.Play();
    s.caller().StartSequence(s.sound().FadeOut(&menu, 0.1f, 0.f));
    // Steps at 0, 0.1 and 0.2 s leave the volume near 0.7, so the caller goes in mid-fade and the
    // source is never stopped.
    s.h->RunFor(0.25, 0.01f);
    const float before = menu.volume();
    s.h->engine->Destroy(s.h->engine->Find("Caller"));
    s.h->RunFor(1.0, 0.01f);
    EXPECT_EQ(menu.volume(), before);
    EXPECT_TRUE(menu.isPlaying());
}

TEST(SoundController, SurvivesSceneLoadsAndLaterCopiesDestroyThemselves) {
    Sounds s;
    SoundController* first = SoundController::Instance();
    s.h->engine->LoadSceneNow(1);
    s.h->Frames(1);
    EXPECT_EQ(SoundController::Instance(), first);
    // The menu is built again with a second controller, which has to be gone after one frame for
    // the tag count to be 1.
    s.h->engine->LoadSceneNow(0);
    s.h->Frames(1);
    EXPECT_EQ(SoundController::Instance(), first);
    EXPECT_EQ(s.h->engine->FindAllWithTag("SoundController").size(), 1u);
    first->PlaySound(nullptr);
    first->StopSound(nullptr);
}

}  // namespace
}  // namespace dw::test
