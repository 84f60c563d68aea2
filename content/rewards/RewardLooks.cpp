/*
 * Makes the pieces the reward panels have in common and returns references, so callers can adjust
 * and wire them further. MakeModal comes first: it returns the card, and the card's parent is the
 * backdrop that callers show, hide and hand to MakeCloseButton. Titles and buttons then go onto
 * the card.
 */
#include "content/rewards/RewardLooks.h"

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace dw::rewardlook {

SceneObject& MakeModal(SceneObject& overlay, std::string name, Vec2 size) {
    // The caller's name goes to the backdrop. The card's name is fixed, because paths such as
    // "Card/Box" start at the backdrop and go through it.
    ui::Image& backdrop = ui::MakePanel(overlay, std::move(name), {"", kBackdrop});
    backdrop.gameObject().SetActive(false);
    ui::Image& card = ui::MakeImage(backdrop.gameObject(), "Card", {{0.5f, 0.5f}, {}, size},
                                    {"ui/panel", Color::White()});
    return card.gameObject();
}

ui::Text& MakeTitle(SceneObject& card, std::string text) {
    ui::Text& t =
        ui::MakeText(card, "Title", std::move(text), 40.f,
                     {{0.5f, 0.f}, {0.f, 22.f}, {480.f, 52.f}}, ui::TextAnchor::MiddleCenter, kInk);
    t.SetBold(true);
    return t;
}

ui::Button& MakeColourButton(SceneObject& parent, std::string name, std::string caption,
                             const ui::Placement& at, const std::string& colour, float fontSize) {
    ui::Button& b = ui::MakeButton(parent, std::move(name), std::move(caption), at,
                                   {"ui/button_" + colour, Color::White()}, fontSize);
    // The pressed picture's name is built from the colour: "blue" gives "ui/button_blue_pressed".
    // The disabled picture is the same for all colours.
    b.pressedSprite = "ui/button_" + colour + "_pressed";
    b.disabledSprite = "ui/button_disabled";
    // The face sits above the button's lip: the caption goes onto the face.
    if (SceneObject* text = b.gameObject().Find("Text"))
        text->GetComponent<ui::UiRect>()->anchoredPosition = {0.f, -at.size.y * 0.06f};
    return b;
}

ui::Button& MakeCloseButton(SceneObject& card, SceneObject& panel) {
    ui::Button& b = ui::MakeButton(card, "Close", "", {{1.f, 0.f}, {22.f, -22.f}, {76.f, 76.f}},
                                   {"button/close", Color::White(), false});
    // The listener holds a Ref and tests it, so a click after the panel is gone does nothing.
    Ref<SceneObject> target(&panel);
    b.onClick.AddListener([target] {
        if (target) target->SetActive(false);
    });
    return b;
}

Animator& AddIdleAnimator(SceneObject& object) {
    Animator& animator = object.AddComponent<Animator>();
    // Idle goes in before the clips that callers add to the returned animator.
    animator.AddState(AnimationClip("Idle", 0.f));
    return animator;
}

}  // namespace dw::rewardlook
