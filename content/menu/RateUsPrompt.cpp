/*
 * Lays out the rating window and ties its buttons to methods of one controller. The window keeps
 * no state of its own: a click goes straight to the controller, which gets the panel and the check
 * mark at the end. With a null controller the window is still built, but its buttons do nothing.
 */
#include "content/menu/RateUsPrompt.h"

#include <string>

#include "content/menu/MenuKit.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "services/RateUsController.h"

namespace dw {

using menu::At;
using menu::Label;

void BuildRateUsPrompt(SceneObject& parent, RateUsController* rate) {
    SceneObject* window = nullptr;
    SceneObject& panel = menu::MakePanelRoot(parent, "rateUsPanel", window,
                                             {{0.5f, 0.5f}, {0.f, 0.f}, {700.f, 470.f}});
    menu::WindowTitle(*window, "Enjoying Dunewhirl?");
    Label(*window, "Text", "A quick rating helps other drivers find the game.", 28.f,
          At(60.f, 84.f, 580.f, 80.f), ui::TextAnchor::MiddleCenter, menu::kInkSoft);
    // The stars are plain pictures with no listener. At a step of 84 they fill 145 to 557 of the
    // window's 700.
    for (int s = 0; s < 5; ++s)
        menu::Picture(*window, "Star" + std::to_string(s), "ui/star",
                      At(145.f + s * 84.f, 170.f, 76.f, 76.f));

    Ref<RateUsController> target(rate);
    // Captures the reference by value, so each listener has its own copy and tests it at the
    // click.
    auto bind = [target](ui::Button& button, void (RateUsController::*action)()) {
        button.onClick.AddListener([target, action] {
            if (target) ((*target).*action)();
        });
    };
    bind(menu::TextButton(*window, "Rate", "Rate now", "green", At(90.f, 276.f, 250.f, 84.f), 32.f),
         &RateUsController::RateUs);
    bind(menu::TextButton(*window, "Later", "Later", "blue", At(360.f, 276.f, 250.f, 84.f), 32.f),
         &RateUsController::Later);
    bind(menu::CloseButton(*window), &RateUsController::Close);

    ui::Button& box = ui::MakeButton(*window, "DontAsk", "", At(190.f, 384.f, 52.f, 52.f),
                                     {"ui/checkbox_off", Color::White(), false});
    ui::Image& mark =
        ui::MakeImage(box.gameObject(), "checker", {}, {"ui/checkbox_on", Color::White(), false});
    mark.rect()->Stretch();
    // The mark covers the whole box, so it must let the pointer through for a click on it to reach
    // the button beneath.
    mark.raycastTarget = false;
    mark.gameObject().SetActive(false);
    bind(box, &RateUsController::Check);
    Label(*window, "DontAskLabel", "Don't ask me again", 26.f, At(256.f, 384.f, 300.f, 52.f),
          ui::TextAnchor::MiddleLeft, menu::kInkSoft);
    if (rate) {
        rate->rateUsPanel = panel;
        rate->checker = mark.gameObject();
    }
}

}  // namespace dw
