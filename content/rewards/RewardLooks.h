#pragma once
// The shared look of the reward panels: a dimmed full-screen backdrop with a cream card,
// dark titles, and buttons in the interface colours.

#include <string>

#include "platform/core/Vec.h"
#include "platform/ui/UiFactory.h"

namespace dw {

class Animator;
class SceneObject;

namespace ui {
class Button;
}

namespace rewardlook {

inline constexpr Color kInk = Color::Hex(0x2B2D42);
inline constexpr Color kInkSoft = Color::Hex(0x4A4E69);
inline constexpr Color kGold = Color::Hex(0xFFC53D);
inline constexpr Color kCream = Color::Hex(0xFFF6E5);
inline constexpr Color kBackdrop{0.07f, 0.07f, 0.12f, 0.62f};

/// A full-screen backdrop under `overlay` (inactive; catches every pointer) holding a
/// centred card of `size`. Returns the card; the backdrop is its parent.
SceneObject& MakeModal(SceneObject& overlay, std::string name, Vec2 size);
/// A card title along the top edge.
ui::Text& MakeTitle(SceneObject& card, std::string text);
/// A button with a bold caption on one of the "ui/button_<colour>" pictures.
ui::Button& MakeColourButton(SceneObject& parent, std::string name, std::string caption,
                             const ui::Placement& at, const std::string& colour,
                             float fontSize = 30.f);
/// The round close button in the card's top-right corner; it hides `panel`.
ui::Button& MakeCloseButton(SceneObject& card, SceneObject& panel);
/// An animator whose default state is an empty "Idle", so enabling it starts nothing.
Animator& AddIdleAnimator(SceneObject& object);

}  // namespace rewardlook
}  // namespace dw
