#pragma once
// Settings of the build: the web addresses the game opens.

namespace dw::build {

/// The maker's home page and its privacy policy (settings panel).
inline constexpr char kHomePageUrl[] = "https://dunewhirl.example/";
inline constexpr char kPrivacyPolicyUrl[] = "https://dunewhirl.example/privacy";
/// The game's listing in the application store (the rate-us prompt).
inline constexpr char kStorePageUrl[] =
    "https://play.google.com/store/apps/details?id=example.dunewhirl";

}  // namespace dw::build
