#pragma once
// The menu a reward panel lives in: the notifications holder, a canvas with the gear and
// oil counters, and the panel's home (a dimmed root with a window and a content rect of
// 1060 x 510 inside it).

#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "rewards/MobileNotifications.h"

namespace dw::test {

/// Returns the content rect; the root is active.
inline SceneObject& MakeRewardWindow(SceneObject& canvas, const std::string& name) {
    SceneObject& root = ui::MakePanel(canvas, name, {"", Color{0.f, 0.f, 0.f, 0.6f}}).gameObject();
    SceneObject& window =
        ui::MakeImage(root, "Window", {{0.5f, 0.5f}, {}, {1120.f, 620.f}}, {"ui/panel"})
            .gameObject();
    return ui::MakeRectObject(window, "Content", {{0.5f, 0.f}, {0.f, 80.f}, {1060.f, 510.f}});
}

struct RewardMenu {
    SceneObject& canvas;
    ui::Text& gears;
    ui::Text& oil;
};

inline RewardMenu MakeRewardMenu(Scene& scene) {
    SceneObject& holder = scene.CreateObject("Notifications");
    holder.tag = "NotificationObject";
    holder.AddComponent<MobileNotifications>();
    SceneObject& canvas = ui::MakeCanvas(scene, "Canvas").gameObject();
    return {canvas, ui::MakeText(canvas, "Gears", "0", 30.f, {}),
            ui::MakeText(canvas, "Oil", "0", 30.f, {})};
}

}  // namespace dw::test
