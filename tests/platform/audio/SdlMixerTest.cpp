/*
 * Runs the SDL-backed mixer on real SDL audio calls, including the case where the wanted device
 * cannot be opened. The first two tests steer SDL to a failing driver through a process-wide hint,
 * which must be set before Open and is reset once the mixer is gone. The other tests start looping
 * voices, so that none ends by itself, and read back voice counts and channel volumes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/audio/SdlMixer.h"
#include "platform/core/Log.h"
#include "support/CapturingLogSink.h"
#include "support/TempDir.h"

namespace dw {
namespace {

// One second of a sawtooth: the value climbs from 0 to 9900 in steps of 100, then starts again,
// which stays within 16 bits.
AudioClip Tone() {
    AudioClip c;
    c.sampleRate = 22050;
    for (int i = 0; i < 22050; ++i) c.samples.push_back(static_cast<int16_t>(i % 100 * 100));
    return c;
}

TEST(SdlMixer, FallsBackToTheDummyDriverWhenTheDeviceWillNotOpen) {
    // Override priority lets this hint win over a driver set in the environment, so the open fails
    // in the same way on each machine.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    auto mixer = SdlMixer::Open();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(std::string(mixer->driver()), "dummy");
    EXPECT_GE(mixer->channels(), SdlMixer::kChannels);

    const auto tone = Tone();
    const VoiceId a = mixer->Play(tone, false, 0.5f);
    const VoiceId b = mixer->Play(tone, true, 1.f);
    EXPECT_TRUE(mixer->IsPlaying(a));
    EXPECT_EQ(mixer->activeVoices(), 2);
    mixer->SetMasterVolume(1.4f);
    EXPECT_EQ(mixer->masterVolume(), 1.f);
    mixer->Stop(a);
    EXPECT_FALSE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->IsPlaying(b));
    mixer->Stop(a);  // stopping twice touches no other voice
    EXPECT_TRUE(mixer->IsPlaying(b));
    // A clip without samples gets no voice: the returned id converts to false.
    EXPECT_FALSE(mixer->Play(AudioClip{}, false, 1.f));
    mixer->Unload(tone);  // its voices end with it
    EXPECT_FALSE(mixer->IsPlaying(b));
    mixer.reset();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST(SdlMixer, AMissingDeviceIsOneLineOfTheGameLogAndNothingOnTheTerminal) {
    // ALSA, asked for a device that is not there, writes its complaints to standard error.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "alsa", SDL_HINT_OVERRIDE);
    setenv("AUDIODEV", "dw_no_such_pcm", 1);
    test::TempDir dir;
    const auto caught = dir.path() / "stderr.txt";
    // Buffered text is flushed first so that it does not end up in the file. The swap is made on
    // the descriptor itself because a C library writes past C++ streams, and the saved copy is
    // needed to restore the terminal.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int file = open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, STDERR_FILENO);
    close(file);

    CapturingLogSink log;
    auto mixer = SdlMixer::Open();
    mixer.reset();
    // Anything still buffered must reach the file before the descriptor is switched back, or the
    // check below would miss it.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    unsetenv("AUDIODEV");
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);

    std::ifstream in(caught);
    const std::string terminal((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(terminal.find("ALSA lib"), std::string::npos) << terminal;
    int told = 0;
    // Only the start and end of the line are compared, leaving the text between the brackets open.
    for (const auto& line : log.Lines())
        if (line.text.rfind("audio: no sound device (", 0) == 0 &&
            line.text.ends_with("), playing silent"))
            ++told;
    EXPECT_EQ(told, 1);
}

TEST(SdlMixer, EveryBusyChannelMakesRoomForMore) {
    auto mixer = SdlMixer::Open();
    ASSERT_NE(mixer, nullptr);
    const auto tone = Tone();
    // No looping voice gives up its channel, so the last three plays succeed only if the mixer
    // adds channels.
    for (int i = 0; i < SdlMixer::kChannels + 3; ++i) EXPECT_TRUE(mixer->Play(tone, true, 0.1f));
    EXPECT_EQ(mixer->activeVoices(), SdlMixer::kChannels + 3);
}

// What SDL_mixer itself holds for each channel: the voice's volume times its group's.
TEST(SdlMixer, GroupVolumesReachTheChannelsOfTheirGroupOnly) {
    auto mixer = SdlMixer::Open();
    ASSERT_NE(mixer, nullptr);
    const auto tone = Tone();
    const VoiceId effect = mixer->Play(tone, true, 0.8f);
    const VoiceId song = mixer->Play(tone, true, 0.8f);
    mixer->SetGroup(song, AudioGroup::Music);
    // SDL_mixer volumes run from 0 to 128, so 0.8 gives 102.4, held as 102.
    EXPECT_EQ(mixer->channelVolume(effect), 102);
    EXPECT_EQ(mixer->channelVolume(song), 102);
    mixer->SetGroupVolume(AudioGroup::Music, 0.5f);
    EXPECT_EQ(mixer->channelVolume(song), 51);
    EXPECT_EQ(mixer->channelVolume(effect), 102);
    mixer->SetVolume(song, 0.4f);
    // 0.4 times 0.5 times 128 is 25.6, so the result of 26 shows rounding rather than cutting off.
    EXPECT_EQ(mixer->channelVolume(song), 26);
    mixer->SetGroupVolume(AudioGroup::Effects, 0.f);
    EXPECT_EQ(mixer->channelVolume(effect), 0);
    // A voice started later in the group sounds at the group's volume at once.
    const VoiceId later = mixer->Play(tone, true, 1.f);
    // A new voice begins in the effects group, which was silenced above. Moving it to Music at 0.5
    // brings it to 64.
    EXPECT_EQ(mixer->channelVolume(later), 0);
    mixer->SetGroup(later, AudioGroup::Music);
    EXPECT_EQ(mixer->channelVolume(later), 64);
    EXPECT_EQ(mixer->groupVolume(AudioGroup::Music), 0.5f);
    mixer->Stop(later);
    // A stopped voice has no channel and gives -1, since 0 is a real volume.
    EXPECT_EQ(mixer->channelVolume(later), -1);
}

}  // namespace
}  // namespace dw
