#pragma once
// Settings of the build: the web addresses the game opens, the advertisement unit
// identifiers and how the desktop stand-ins of the phone SDKs behave.

#include "platform/sdk/ads/AdSettings.h"
#include "platform/sdk/signin/LocalSignIn.h"

namespace dw::build {

/// The maker's home page and its privacy policy (settings panel).
inline constexpr char kHomePageUrl[] = "https://dunewhirl.example/";
inline constexpr char kPrivacyPolicyUrl[] = "https://dunewhirl.example/privacy";
/// The game's listing in the application store (the rate-us prompt).
inline constexpr char kStorePageUrl[] =
    "https://play.google.com/store/apps/details?id=example.dunewhirl";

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
