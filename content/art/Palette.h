#pragma once
// The game's one palette. Every generated picture takes its colours from here so cars,
// track objects, worlds and menus read as one set. Each hue has a base, a shade for the
// side in shadow and a light for highlights; outlines use kInk.

#include "platform/render/Image.h"

namespace dw::pal {

// Outline and neutrals.
constexpr Rgba kInk = Rgba::Hex(0x2B2D42);
constexpr Rgba kInkSoft = Rgba::Hex(0x4A4E69);
constexpr Rgba kWhite = Rgba::Hex(0xFFFFFF);
constexpr Rgba kCream = Rgba::Hex(0xFFF6E5);
constexpr Rgba kCreamShade = Rgba::Hex(0xF1DEC0);
constexpr Rgba kGreyLight = Rgba::Hex(0xDCE1EA);
constexpr Rgba kGrey = Rgba::Hex(0x9AA3B5);
constexpr Rgba kGreyDark = Rgba::Hex(0x5C6378);
constexpr Rgba kRubber = Rgba::Hex(0x33364A);
constexpr Rgba kRubberLight = Rgba::Hex(0x4C5066);
constexpr Rgba kShadow = Rgba::Hex(0x1B1C2E, 90);

// Hues.
constexpr Rgba kRed = Rgba::Hex(0xEF476F);
constexpr Rgba kRedShade = Rgba::Hex(0xC2304F);
constexpr Rgba kRedLight = Rgba::Hex(0xFF7F9B);
constexpr Rgba kOrange = Rgba::Hex(0xF78C2B);
constexpr Rgba kOrangeShade = Rgba::Hex(0xD06A14);
constexpr Rgba kOrangeLight = Rgba::Hex(0xFFB063);
constexpr Rgba kYellow = Rgba::Hex(0xFFD23F);
constexpr Rgba kYellowShade = Rgba::Hex(0xE0A91C);
constexpr Rgba kYellowLight = Rgba::Hex(0xFFE98A);
constexpr Rgba kGreen = Rgba::Hex(0x5DBB63);
constexpr Rgba kGreenShade = Rgba::Hex(0x3C8D4A);
constexpr Rgba kGreenLight = Rgba::Hex(0x93DA8B);
constexpr Rgba kTeal = Rgba::Hex(0x2EC4B6);
constexpr Rgba kTealShade = Rgba::Hex(0x1B968B);
constexpr Rgba kTealLight = Rgba::Hex(0x7FE3D8);
constexpr Rgba kBlue = Rgba::Hex(0x3A86FF);
constexpr Rgba kBlueShade = Rgba::Hex(0x2561C7);
constexpr Rgba kBlueLight = Rgba::Hex(0x8AB8FF);
constexpr Rgba kPurple = Rgba::Hex(0x8E5CE6);
constexpr Rgba kPurpleShade = Rgba::Hex(0x6A3DBF);
constexpr Rgba kPurpleLight = Rgba::Hex(0xB99AF5);
constexpr Rgba kBrown = Rgba::Hex(0x9C6644);
constexpr Rgba kBrownShade = Rgba::Hex(0x74462D);
constexpr Rgba kBrownLight = Rgba::Hex(0xC8936A);

// Metals and glass.
constexpr Rgba kGold = Rgba::Hex(0xFFC53D);
constexpr Rgba kGoldShade = Rgba::Hex(0xD98E04);
constexpr Rgba kGoldLight = Rgba::Hex(0xFFE7A0);
constexpr Rgba kSteel = Rgba::Hex(0xB8C2D3);
constexpr Rgba kSteelShade = Rgba::Hex(0x7D889E);
constexpr Rgba kSteelLight = Rgba::Hex(0xE9EEF5);
constexpr Rgba kGlass = Rgba::Hex(0xA9DEF9);
constexpr Rgba kGlassShade = Rgba::Hex(0x6FB7E0);

/// A hue in its three tones.
struct Tone {
    Rgba base, shade, light;
};
constexpr Tone kToneRed{kRed, kRedShade, kRedLight};
constexpr Tone kToneOrange{kOrange, kOrangeShade, kOrangeLight};
constexpr Tone kToneYellow{kYellow, kYellowShade, kYellowLight};
constexpr Tone kToneGreen{kGreen, kGreenShade, kGreenLight};
constexpr Tone kToneTeal{kTeal, kTealShade, kTealLight};
constexpr Tone kToneBlue{kBlue, kBlueShade, kBlueLight};
constexpr Tone kTonePurple{kPurple, kPurpleShade, kPurpleLight};
constexpr Tone kToneBrown{kBrown, kBrownShade, kBrownLight};
constexpr Tone kToneGold{kGold, kGoldShade, kGoldLight};
constexpr Tone kToneSteel{kSteel, kSteelShade, kSteelLight};
constexpr Tone kToneGrey{kGrey, kGreyDark, kGreyLight};

}  // namespace dw::pal
