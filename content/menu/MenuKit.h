#pragma once
// The menu's look in one place: colours, the window every panel opens in, the kinds of
// buttons, balance pills and the binding of controls to the menu controller.

#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Vec.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace dw {
class MenuManager;
class SceneObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace dw

namespace dw::menu {

inline constexpr Color kInk = Color::Hex(0x2b3044);
inline constexpr Color kInkSoft = Color::Hex(0x5d6478);
inline constexpr Color kGold = Color::Hex(0xf4b728);
inline constexpr Color kBackdrop{0.05f, 0.07f, 0.12f, 0.62f};

/// A rect by its top-left corner and size in its parent, in reference units.
inline ui::Placement At(float x, float y, float w, float h) {
    return {{0.f, 0.f}, {x, y}, {w, h}};
}

/// The same rect kept at its distance from the point `anchor` of its parent (e.g. {1, 1}
/// the bottom-right corner) when the parent is larger than `parent`, its size as laid out:
/// what sits by an edge of the window stays by that edge at any window shape.
inline ui::Placement Pin(Vec2 anchor, float x, float y, float w, float h,
                         Vec2 parent = {1280.f, 720.f}) {
    return {anchor, {x + anchor.x * (w - parent.x), y + anchor.y * (h - parent.y)}, {w, h}};
}

/// Where a panel's window sits: centred, clear of the balance bar at the top.
inline const ui::Placement kWindow{{0.5f, 0.5f}, {0.f, 40.f}, {1060.f, 590.f}};

/// A full-screen panel `name` (hidden) whose dim backdrop blocks the home screen, with an
/// empty window at `window`. Returns the panel; `windowOut` gets the window.
SceneObject& MakePanelRoot(SceneObject& parent, const std::string& name, SceneObject*& windowOut,
                           const ui::Placement& window = kWindow);
/// The window's title along its top edge.
ui::Text& WindowTitle(SceneObject& window, const std::string& title);
/// A round picture button ("button/<glyph>").
ui::Button& IconButton(SceneObject& parent, const std::string& name, const std::string& glyph,
                       const ui::Placement& at);
/// A coloured button ("ui/button_<colour>") with a bold caption.
ui::Button& TextButton(SceneObject& parent, const std::string& name, const std::string& caption,
                       const std::string& colour, const ui::Placement& at, float fontSize = 30.f);
/// The window's close control, in its top-right corner.
ui::Button& CloseButton(SceneObject& window);
/// A label in the menu's ink colour.
ui::Text& Label(SceneObject& parent, const std::string& name, const std::string& text,
                float fontSize, const ui::Placement& at,
                ui::TextAnchor align = ui::TextAnchor::MiddleCenter, Color color = kInk);
/// A picture kept in proportion inside `at`.
ui::Image& Picture(SceneObject& parent, const std::string& name, const std::string& sprite,
                   const ui::Placement& at);
/// A dark pill with an icon on the left and a value text; returns the text.
ui::Text& BalancePill(SceneObject& parent, const std::string& name, const std::string& icon,
                      const ui::Placement& at);

/// One card of the garage or of the map list: a button whose first two children are the
/// locked look (a lock badge; the price with the buy control at `buyY`), authored locked
/// (not interactable, locked look shown) unless `unlocked`.
SceneObject& MakeShopEntry(SceneObject& parent, MenuManager& menu, const std::string& name,
                           const ui::Placement& at, bool unlocked, int price, float buyY,
                           std::function<void(MenuManager&)> buy);

/// Clicks of `button` call `action` on the menu controller while it lives.
void OnClick(ui::Button& button, MenuManager& menu, std::function<void(MenuManager&)> action);

/// Prices and offers in the game's one number form: plain digits without group
/// separators ("5000"), as the balances and statistics show every number.
std::string Grouped(int value);

}  // namespace dw::menu
