#pragma once
// Settings of the build: the advertisement unit identifiers and how the desktop
// stand-ins of the phone SDKs behave.

#include "platform/sdk/ads/AdSettings.h"
#include "platform/sdk/signin/LocalSignIn.h"

namespace dw::build {

// Advertisement unit identifiers of the five placements.
inline constexpr char kInterstitialUnitId[] = "dunewhirl/interstitial";
inline constexpr char kRewardedUnitId[] = "dunewhirl/rewarded-continue";
inline constexpr char kRewardedChestUnitId[] = "dunewhirl/rewarded-chest";
inline constexpr char kRewardedMiniUnitId[] = "dunewhirl/rewarded-minigame";
inline constexpr char kBannerUnitId[] = "dunewhirl/banner";

// The simulated advertising provider: every load fills after a second; an
// advertisement counts down five seconds and closes itself a second later.
inline constexpr AdSettings kAdSettings{
    .fillRate = 1.0,
    .loadDelay = 1.0,
    .showDuration = 5.0,
    .autoCloseDelay = 1.0,
    .refillAfterShow = true,
    .seed = 1,
};

inline constexpr SignInSettings kSignInSettings{.succeed = true};

}  // namespace dw::build
