/*
 * Checks how audio sources behave as engine frames advance, using a null mixer whose voices can be
 * inspected. The fixture registers its mixer with the static AudioListener and then loads a scene
 * with an idle effect source and a looping music source that starts by itself. Tests drive the
 * sources, step time through the harness and compare the source's answers with the mixer's voices.
 * The listener's mixer and volumes are shared by the whole process, so the fixture puts them back
 * afterwards. Resampling for pitch is checked separately on a generated sine tone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EngineHarness.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullMixer.h"
#include "platform/core/SceneObject.h"

namespace dw {
namespace {

// At 1000 samples a second one sample lasts a millisecond, so Clip(0.5f) holds 500 samples. They
// all have the same value, since the tests using this clip look at timing and volume, not at the
// waveform.
AudioClip Clip(float seconds) {
    AudioClip c;
    c.sampleRate = 1000;
    c.samples.assign(static_cast<size_t>(seconds * 1000), 1000);
    c.name = "beep";
    return c;
}

// One object with a half-second source, played through a null mixer.
class Audio : public ::testing::Test {
  protected:
    Audio() {
        // The mixer is registered before the scene loads, because the music plays on awake and its
        // voice has to land in this mixer.
        AudioListener::SetMixer(&mixer);
        SceneTable table;
        table.Add("A", [this](Scene& s) {
            auto& src = s.CreateObject("Sound").AddComponent<AudioSource>();
            src.clip = &clip;
            auto& music = s.CreateObject("Music").AddComponent<AudioSource>();
            music.clip = &song;
            music.loop = true;
            music.playOnAwake = true;
            music.group = AudioGroup::Music;
        });
        h = std::make_unique<test::EngineHarness>(std::move(table));
        h->engine->LoadSceneNow(0);
        h->Frames(1);
        source = h->engine->FindPath("Sound")->GetComponent<AudioSource>();
        music = h->engine->FindPath("Music")->GetComponent<AudioSource>();
    }
    ~Audio() override {
        // The engine goes first, while the mixer is still registered and the clips still exist.
        // The listener's static state is then reset, or it would leak into the next test: the
        // group volume test, for one, leaves Music at 0.25.
        h.reset();
        AudioListener::SetMixer(nullptr);
        AudioListener::SetVolume(1.f);
        AudioListener::SetGroupVolume(AudioGroup::Music, 1.f);
        AudioListener::SetGroupVolume(AudioGroup::Effects, 1.f);
    }

    NullMixer mixer;
    AudioClip clip = Clip(0.5f);
    AudioClip song = Clip(2.f);
    std::unique_ptr<test::EngineHarness> h;
    // Both point to components of the loaded scene and may be used only while the harness lives.
    AudioSource* source = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(Audio, VolumeIsClampedOnEveryWriteAndReachesTheVoice) {
    source->Play();
    struct Case {
        float write, read;
    };
    // NaN fails every ordered comparison, so a careless clamp could let it through; it must read
    // as 0. The last case is about -0.0001, the kind of small overshoot a fade can leave, and it
    // must end at exactly 0.
    for (const Case c : {Case{0.5f, 0.5f},
                         {1.7f, 1.f},
                         {-0.2f, 0.f},
                         {0.9f, 0.9f},
                         {std::nanf(""), 0.f},
                         {0.1f - 0.1f - 0.0001f, 0.f}}) {
        source->SetVolume(c.write);
        EXPECT_EQ(source->volume(), c.read) << c.write;
    }
    source->SetVolume(0.25f);
    ASSERT_EQ(mixer.activeVoices(), 2);  // the music plays by itself
    int found = 0;
    // Voice ids are taken to count up from 1, and two voices have been started so far. The clip
    // tells the effect from the music, so the order of starting does not matter.
    for (std::uint64_t id = 1; id <= 2; ++id)
        if (const auto* v = mixer.Find({id}); v && v->clip == &clip) {
            EXPECT_EQ(v->volume, 0.25f);
            ++found;
        }
    EXPECT_EQ(found, 1);
}

TEST_F(Audio, OneShotPlaysFromTheStartUntilItsLengthHasPassed) {
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    h->RunFor(0.3);
    EXPECT_NEAR(source->time(), 0.3f, 1e-3f);
    source->Play();  // again: back to the first sample, on a new voice
    EXPECT_EQ(source->time(), 0.f);
    // Three plays so far: the music once and the effect twice. Only two voices are active because
    // the second Play replaced the effect's first voice.
    EXPECT_EQ(mixer.playCount(), 3);
    EXPECT_EQ(mixer.activeVoices(), 2);
    // Without the restart the clip would be over by now, as 0.3 + 0.45 is past its 0.5 seconds.
    // Counted from the restart it is at 0.45, and the next 0.1 takes it past the end.
    h->RunFor(0.45);
    EXPECT_TRUE(source->isPlaying());
    h->RunFor(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer.activeVoices(), 1);

    // The time scale does not stretch sounds.
    h->engine->SetTimeScale(0.f);
    source->Play();
    h->RunFor(0.55);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(music->isPlaying());  // a loop never ends by itself
}

TEST_F(Audio, StopPauseAndApplicationPause) {
    source->Play();
    h->RunFor(0.2);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer.activeVoices(), 1);

    source->Play();
    h->RunFor(0.2);
    h->engine->SetPaused(true);
    h->RunFor(1.0);  // frames go on while paused: the sound waits
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
    // Three voices have been started by now, one for the music and two for the effect. The null
    // check passes over an id that is no longer found.
    for (std::uint64_t id = 1; id <= 3; ++id) {
        if (const auto* v = mixer.Find({id})) {
            EXPECT_TRUE(v->paused);
        }
    }
    h->engine->SetPaused(false);
    // The 0.2 seconds played before the pause still count: 0.35 more makes 0.55, just past the
    // clip's end.
    h->RunFor(0.35);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->Pause();
    // A source paused by itself reports that it is not playing, unlike one held by the engine's
    // pause above. The second that follows is twice the clip's length, yet UnPause resumes it, so
    // paused time is not counted as played.
    EXPECT_FALSE(source->isPlaying());
    h->RunFor(1.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());

    // Switching the object off stops its sound; playing it while off does nothing.
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer.activeVoices(), 1);
}

TEST_F(Audio, ListenerVolumeIsClampedAndDrivesTheMasterVolume) {
    for (auto [write, read] : {std::pair{0.3f, 0.3f}, {1.5f, 1.f}, {-1.f, 0.f}, {0.f, 0.f}}) {
        AudioListener::SetVolume(write);
        EXPECT_EQ(AudioListener::volume(), read);
        EXPECT_EQ(mixer.masterVolume(), read);
    }
    NullMixer other;
    AudioListener::SetMixer(&other);  // a new mixer starts at the listener's volume
    EXPECT_EQ(other.masterVolume(), 0.f);
    // The local mixer is destroyed at the end of this scope, so the listener must let go of it
    // first.
    AudioListener::SetMixer(&mixer);
}

// The music and effects loudness options: each scales its own voices at once, under the
// sound switch's global volume, and a mixer made later starts with them.
TEST_F(Audio, GroupVolumesScaleTheirOwnVoicesAtOnce) {
    source->Play();
    source->SetVolume(0.5f);
    music->SetVolume(0.8f);
    VoiceId effectVoice, musicVoice;
    // The conditional chooses which variable receives the id: a voice playing the effect clip
    // fills effectVoice, another fills musicVoice.
    for (std::uint64_t id = 1; id <= 3; ++id)
        if (const auto* v = mixer.Find({id})) (v->clip == &clip ? effectVoice : musicVoice) = {id};
    ASSERT_TRUE(effectVoice && musicVoice);
    EXPECT_EQ(mixer.Find(musicVoice)->group, AudioGroup::Music);
    EXPECT_EQ(mixer.Find(effectVoice)->group, AudioGroup::Effects);

    AudioListener::SetGroupVolume(AudioGroup::Music, 0.25f);
    EXPECT_EQ(mixer.groupVolume(AudioGroup::Music), 0.25f);
    // The voice's 0.8 times its group's 0.25 gives 0.2. The effect keeps its 0.5 because its own
    // group is still at 1.
    EXPECT_FLOAT_EQ(mixer.MixedVolume(musicVoice), 0.2f);
    EXPECT_FLOAT_EQ(mixer.MixedVolume(effectVoice), 0.5f);
    AudioListener::SetGroupVolume(AudioGroup::Effects, 0.f);
    EXPECT_FLOAT_EQ(mixer.MixedVolume(effectVoice), 0.f);
    EXPECT_FLOAT_EQ(mixer.MixedVolume(musicVoice), 0.2f);
    AudioListener::SetGroupVolume(AudioGroup::Effects, 3.f);
    EXPECT_EQ(AudioListener::groupVolume(AudioGroup::Effects), 1.f);

    // The sound switch stays what it was: the master volume over both.
    AudioListener::SetVolume(0.f);
    EXPECT_EQ(mixer.masterVolume(), 0.f);
    EXPECT_EQ(mixer.groupVolume(AudioGroup::Music), 0.25f);
    AudioListener::SetVolume(1.f);

    NullMixer other;
    AudioListener::SetMixer(&other);
    EXPECT_EQ(other.groupVolume(AudioGroup::Music), 0.25f);
    EXPECT_EQ(other.groupVolume(AudioGroup::Effects), 1.f);
    AudioListener::SetMixer(&mixer);
}

TEST_F(Audio, WithoutAMixerSourcesKeepTheirState) {
    AudioListener::SetMixer(nullptr);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // With no mixer there is no voice to report the end, so the source has to end the sound by its
    // own clock once 0.5 seconds have passed.
    h->RunFor(0.55);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace dw

namespace dw {
namespace {

// A one-channel tone of amplitude 0.5 with hz waves a second. The product is a float before it is
// divided by the integer rate, so the time within a second is not cut to whole numbers.
AudioClip Sine(float hz, float seconds, int rate = 8000) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * i / rate);
    return ClipFromFloats(s, rate, 1, "tone");
}

// Counts the steps from a negative sample to one at or above zero, about one for each wave. A tone
// starting at zero does not count its first rise, so two counts are best compared with a tolerance
// of one.
int UpwardCrossings(const AudioClip& c) {
    int n = 0;
    for (size_t i = 1; i < c.samples.size(); ++i) n += c.samples[i - 1] < 0 && c.samples[i] >= 0;
    return n;
}

// A clip played faster is shorter by the pitch and its tone higher by the same factor.
TEST(AudioClipPitch, ResampledShortensAndRaisesTheToneByThePitch) {
    const AudioClip tone = Sine(200.f, 1.f);
    for (float pitch : {0.5f, 1.f, 1.06f, 1.3f, 2.f}) {
        const AudioClip out = Resampled(tone, pitch);
        EXPECT_EQ(out.sampleRate, tone.sampleRate);
        // The sample rate stays the same, so the length changes through the number of samples: at
        // pitch 2 the 8000 samples become about 4000, or half a second.
        EXPECT_NEAR(out.Seconds(), tone.Seconds() / pitch, 0.001f) << pitch;
        // The same number of waves in a shorter clip.
        EXPECT_NEAR(UpwardCrossings(out), UpwardCrossings(tone), 1) << pitch;
        EXPECT_NEAR(out.Peak(), tone.Peak(), 0.02f) << pitch;
    }
    EXPECT_EQ(Resampled(tone, 1.f).samples, tone.samples);
    AudioClip stereo = tone;
    // Relabelling the mono samples is enough, as only the frame count is checked. Pitch 2 must
    // halve the frames, not the single samples.
    stereo.channels = 2;  // 4000 frames of two channels
    EXPECT_EQ(Resampled(stereo, 2.f).Frames(), 2000);
}

TEST_F(Audio, PitchPlaysACopyAtThatSpeedAndOneShotsEndWithIt) {
    EXPECT_EQ(source->pitch(), 1.f);
    EXPECT_EQ(source->playedClip(), &clip) << "pitch 1 plays the clip itself";
    source->SetPitch(1.25f);
    source->Play();
    const AudioClip* fast = source->playedClip();
    ASSERT_NE(fast, &clip);
    EXPECT_NEAR(fast->Seconds(), 0.4f, 0.002f);
    EXPECT_EQ(source->playedClip(), fast) << "one copy a pitch";
    // Half a second at pitch 1.25 lasts 0.4 seconds. The source is still playing at 0.38 and over
    // at 0.43, when the unchanged clip would have gone on.
    h->RunFor(0.38);
    EXPECT_TRUE(source->isPlaying());
    h->RunFor(0.05);
    EXPECT_FALSE(source->isPlaying()) << "over when the faster copy is";
    // Pitch is clamped to the range 0.5 to 2 rather than refused, which also keeps zero from
    // becoming a divisor of the length.
    source->SetPitch(9.f);
    EXPECT_EQ(source->pitch(), 2.f);
    source->SetPitch(0.f);
    EXPECT_EQ(source->pitch(), 0.5f);
    source->SetPitch(1.f);
    source->Play();
    h->RunFor(0.45);
    EXPECT_TRUE(source->isPlaying()) << "back at pitch 1 the clip plays its full length";
}

}  // namespace
}  // namespace dw
