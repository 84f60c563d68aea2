/*
 * Builds the shared pieces that the menu's panels are made of, on top of the UI factory functions.
 * A panel starts hidden and hands its window back for the caller to fill with titles, labels,
 * pictures and buttons. Shop entries combine several of these helpers and depend on the order in
 * which their children are created. Click actions reach the menu controller through a checked
 * reference, so a button holds no bare pointer to it.
 */
#include "content/menu/MenuKit.h"

#include "menu/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace dw::menu {

// Only the outer panel is deactivated. The window inside stays active, so activating the panel
// brings up the backdrop and the window together.
SceneObject& MakePanelRoot(SceneObject& parent, const std::string& name, SceneObject*& windowOut,
                           const ui::Placement& window) {
    ui::Image& backdrop = ui::MakePanel(parent, name, {"", kBackdrop, false});
    SceneObject& panel = backdrop.gameObject();
    ui::Image& frame = ui::MakeImage(panel, "Window", window, {"ui/panel"});
    windowOut = &frame.gameObject();
    panel.SetActive(false);
    return panel;
}

ui::Text& WindowTitle(SceneObject& window, const std::string& title) {
    ui::Text& t = Label(window, "Title", title, 40.f, {{0.5f, 0.f}, {0.f, 18.f}, {700.f, 56.f}});
    t.SetBold(true);
    return t;
}

ui::Button& IconButton(SceneObject& parent, const std::string& name, const std::string& glyph,
                       const ui::Placement& at) {
    ui::Button& b =
        ui::MakeButton(parent, name, "", at, {"button/" + glyph, Color::White(), false});
    b.gameObject().GetComponent<ui::Image>()->preserveAspect = true;
    return b;
}

// The colour picks two sprites, so "green" needs both "ui/button_green" and
// "ui/button_green_pressed"; the disabled look is the same for all colours. The caption is raised
// by 6% of the height, 3.6 units on a button 60 high.
ui::Button& TextButton(SceneObject& parent, const std::string& name, const std::string& caption,
                       const std::string& colour, const ui::Placement& at, float fontSize) {
    ui::Button& b = ui::MakeButton(parent, name, caption, at, {"ui/button_" + colour}, fontSize);
    b.pressedSprite = "ui/button_" + colour + "_pressed";
    b.disabledSprite = "ui/button_disabled";
    // The face sits above the button's lip: lift the caption onto it.
    if (SceneObject* text = b.gameObject().Find("Text"))
        text->GetComponent<ui::UiRect>()->anchoredPosition = {0.f, -at.size.y * 0.06f};
    return b;
}

// Placed from the top-right corner, 16 in and 14 down. Callers attach the action themselves;
// BuildMaps finds the button by the name "Back", so renaming it breaks that lookup.
ui::Button& CloseButton(SceneObject& window) {
    return IconButton(window, "Back", "close", {{1.f, 0.f}, {-16.f, 14.f}, {68.f, 68.f}});
}

ui::Text& Label(SceneObject& parent, const std::string& name, const std::string& text,
                float fontSize, const ui::Placement& at, ui::TextAnchor align, Color color) {
    ui::Text& t = ui::MakeText(parent, name, text, fontSize, at, align, color);
    return t;
}

ui::Image& Picture(SceneObject& parent, const std::string& name, const std::string& sprite,
                   const ui::Placement& at) {
    ui::Image& img = ui::MakeImage(parent, name, at, {sprite, Color::White(), false});
    img.preserveAspect = true;
    // Lets clicks through to the control the picture lies on, such as a card.
    img.raycastTarget = false;
    return img;
}

// Everything scales with the pill's height. At height 60 the icon is 66 large and sticks out 15 to
// the left, and the value starts at 57 in size 30. The width must exceed 1.1 times the height, or
// no room is left for the value.
ui::Text& BalancePill(SceneObject& parent, const std::string& name, const std::string& icon,
                      const ui::Placement& at) {
    ui::Image& pill = ui::MakeImage(parent, name, at, {"ui/panel_dark"});
    SceneObject& o = pill.gameObject();
    const float h = at.size.y;
    Picture(o, "Icon", icon, {{0.f, 0.5f}, {-h * 0.25f, 0.f}, {h * 1.1f, h * 1.1f}});
    ui::Text& value =
        Label(o, "Value", "0", h * 0.5f, {{0.f, 0.5f}, {h * 0.95f, 0.f}, {at.size.x - h * 1.1f, h}},
              ui::TextAnchor::MiddleLeft, Color::White());
    value.SetBold(true);
    value.SetWordWrap(false);
    return value;
}

SceneObject& MakeShopEntry(SceneObject& parent, MenuManager& menu, const std::string& name,
                           const ui::Placement& at, bool unlocked, int price, float buyY,
                           std::function<void(MenuManager&)> buy) {
    ui::Button& card = ui::MakeButton(parent, name, "", at, {"ui/panel_inset"});
    card.disabledColor = {0.82f, 0.82f, 0.86f, 0.8f};
    SceneObject& entry = card.gameObject();
    // The badge must be created first and the price area second: the loop at the end and the map
    // list both reach them as children 0 and 1.
    ui::Image& badge = ui::MakeImage(entry, "Locked", {{1.f, 0.f}, {10.f, -10.f}, {60.f, 60.f}},
                                     {"button/lock", Color::White(), false});
    badge.preserveAspect = true;
    const float w = at.size.x;
    SceneObject& area = ui::MakeRectObject(entry, "Buy", At(0.f, buyY, w, 110.f));
    Picture(area, "Gear", "gear_icon", At(w / 2.f - 70.f, 0.f, 40.f, 40.f));
    Label(area, "Price", Grouped(price), 28.f, At(w / 2.f - 26.f, 0.f, 124.f, 40.f),
          ui::TextAnchor::MiddleLeft)
        .SetBold(true);
    ui::Button& button =
        TextButton(area, "BuyButton", "Buy", "green", At(w / 2.f - 70.f, 46.f, 140.f, 60.f), 28.f);
    OnClick(button, menu, std::move(buy));
    // Sets the starting state only: a locked card can't be pressed itself, while its buy button is
    // a separate control that stays usable.
    card.interactable = unlocked;
    for (int k = 0; k < 2; ++k) entry.GetChild(k)->SetActive(!unlocked);
    return entry;
}

// The listener keeps its own copy of the action and a Ref to the menu, and tests the Ref on each
// click. A click after the menu is gone does nothing.
void OnClick(ui::Button& button, MenuManager& menu, std::function<void(MenuManager&)> action) {
    Ref<MenuManager> target(menu);
    button.onClick.AddListener([target, action = std::move(action)] {
        if (target) action(*target);
    });
}

std::string Grouped(int value) { return std::to_string(value); }

}  // namespace dw::menu
