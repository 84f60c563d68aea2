/*
 * Generates the sound set and measures the samples themselves: length, peak, average level,
 * offset, end points and pitch, mostly against one table of expected values. The fixture's tests
 * share a single library, while the thread test generates two of its own. Clips are reached by
 * name, through a lookup that returns null for an unknown one or through one that returns an empty
 * clip.
 */
#include "content/sounds/SoundLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "support/CapturingLogSink.h"

namespace dw {
namespace {

// Generation runs once for the suite. Tests get only a const reference, so none can alter samples
// that another reads.
class SoundLibraryTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { lib_ = new SoundLibrary(SoundLibrary::Generate()); }
    static void TearDownTestSuite() {
        delete lib_;
        lib_ = nullptr;
    }
    static const SoundLibrary& Lib() { return *lib_; }

  private:
    static SoundLibrary* lib_;
};

SoundLibrary* SoundLibraryTest::lib_ = nullptr;

struct Expected {
    const char* name;
    float seconds;
    float peakDb;
    bool loop;
};

// A sound added to the library needs a row here, because the sizes are compared. The loop flag
// also selects which rule the clip's ends must meet.
const Expected kSounds[] = {
    {"engine", 2.f, -8, true},         {"coin", 0.45f, -3, false},
    {"checkpoint", 1.1f, -3, false},   {"crash", 1.f, -3, false},
    {"start_beep0", 0.32f, -8, false}, {"start_beep1", 0.32f, -8, false},
    {"start_beep2", 0.6f, -8, false},  {"click", 0.05f, -3, false},
    {"shock0", 0.27f, -4, false},      {"shock1", 0.35f, -4, false},
    {"shock2", 0.23f, -4, false},      {"shock3", 0.31f, -4, false},
    {"start_level", 0.9f, -6, false},  {"music_menu", 16.f, -8, true},
    {"music_level", 16.f, -7, true},
};

// Mean absolute step between neighbouring samples.
double MeanStep(const AudioClip& c) {
    // Needs at least two samples, as it divides by the number of steps: 0, 100, 0 gives 200 / 2 =
    // 100.
    double sum = 0;
    for (size_t i = 1; i < c.samples.size(); ++i) sum += std::abs(c.samples[i] - c.samples[i - 1]);
    return sum / double(c.samples.size() - 1);
}

TEST_F(SoundLibraryTest, EverySoundHasItsLengthLevelAndFormat) {
    EXPECT_EQ(Lib().Size(), std::size(kSounds));
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const AudioClip* c = Lib().Find(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name, e.name);
        EXPECT_EQ(c->sampleRate, 44100);
        EXPECT_EQ(c->channels, 1);
        EXPECT_NEAR(c->Seconds(), e.seconds, 0.01f);
        EXPECT_NEAR(ToDecibels(c->Peak()), e.peakDb, 0.1f);
        EXPECT_EQ(Lib().IsLoop(e.name), e.loop);
        // No offset that would thump when the sound starts or stops.
        double mean = 0;
        for (int16_t s : c->samples) mean += s;
        // The limit is one percent of full scale, about 328.
        EXPECT_LT(std::fabs(mean / double(c->samples.size())), 0.01 * 32767);
    }
}

TEST_F(SoundLibraryTest, MusicSitsUnderTheEffects) {
    for (const char* music : {"music_menu", "music_level"}) {
        // RMS is compared because peaks say little here: the music peaks at -8 and -7 dB, about
        // level with the engine's -8. With the coin at -15 dB RMS, music must stay below -19.
        float rms = ToDecibels(Lib().Get(music).Rms());
        EXPECT_LT(rms, -17.f) << music;
        EXPECT_LT(rms, ToDecibels(Lib().Get("coin").Rms()) - 4.f) << music;
        EXPECT_LT(rms, ToDecibels(Lib().Get("engine").Rms()) - 4.f) << music;
    }
}

TEST_F(SoundLibraryTest, LoopsJoinWithoutAStepAndOneShotsStartAndEndSilent) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const AudioClip& c = Lib().Get(e.name);
        const int first = c.samples.front(), last = c.samples.back();
        if (e.loop) {
            // Going from the last sample back to the first is an ordinary step.
            EXPECT_LE(std::abs(last - first), 4 * MeanStep(c) + 8);
        } else {
            // The start may reach about 1.2% of full scale, the end only 0.3%.
            EXPECT_LT(std::abs(first), 400);
            EXPECT_LT(std::abs(last), 100);
        }
    }
}

TEST_F(SoundLibraryTest, GoBeepIsHigherThanTheOthers) {
    // A tone crosses zero twice per cycle, so crossings per second follow pitch. Dividing by
    // length matters, since the beeps last 0.32 and 0.6 seconds. A ratio near 2 is an octave.
    auto crossings = [](const AudioClip& c) {
        int n = 0;
        for (size_t i = 1; i < c.samples.size(); ++i)
            n += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
        return n / c.Seconds();
    };
    float low = crossings(Lib().Get("start_beep0")), high = crossings(Lib().Get("start_beep2"));
    EXPECT_NEAR(high / low, 2.f, 0.25f);
    EXPECT_EQ(Lib().Get("start_beep0").samples, Lib().Get("start_beep1").samples);
}

TEST_F(SoundLibraryTest, UnknownNameGivesAnEmptyClipAndAnError) {
    CapturingLogSink log;
    Log::SetConsole(false);
    EXPECT_EQ(Lib().Find("no-such"), nullptr);
    EXPECT_TRUE(Lib().Get("no-such").samples.empty());
    EXPECT_FALSE(Lib().IsLoop("no-such"));
    EXPECT_TRUE(log.HasError("No sound named no-such"));
    // Reached even after a failed check, because EXPECT does not return from the test.
    Log::SetConsole(true);
}

TEST(SoundLibraryThreadsTest, SoundsDoNotDependOnTheThreadCount) {
    SoundLibrary one = SoundLibrary::Generate(1), many = SoundLibrary::Generate(3);
    ASSERT_EQ(one.Names(), many.Names());
    for (const std::string& n : one.Names())
        EXPECT_EQ(one.Get(n).samples, many.Get(n).samples) << n;
}

}  // namespace
}  // namespace dw
