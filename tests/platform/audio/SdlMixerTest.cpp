#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/audio/SdlMixer.h"

namespace dw {
namespace {

AudioClip Tone() {
    AudioClip c;
    c.sampleRate = 22050;
    for (int i = 0; i < 22050; ++i) c.samples.push_back(static_cast<int16_t>(i % 100 * 100));
    return c;
}

TEST(SdlMixer, FallsBackToTheDummyDriverWhenTheDeviceWillNotOpen) {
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
    EXPECT_FALSE(mixer->Play(AudioClip{}, false, 1.f));
    mixer->Unload(tone);  // its voices end with it
    EXPECT_FALSE(mixer->IsPlaying(b));
    mixer.reset();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST(SdlMixer, EveryBusyChannelMakesRoomForMore) {
    auto mixer = SdlMixer::Open();
    ASSERT_NE(mixer, nullptr);
    const auto tone = Tone();
    for (int i = 0; i < SdlMixer::kChannels + 3; ++i) EXPECT_TRUE(mixer->Play(tone, true, 0.1f));
    EXPECT_EQ(mixer->activeVoices(), SdlMixer::kChannels + 3);
}

}  // namespace
}  // namespace dw
