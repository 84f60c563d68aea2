#pragma once
// A menu-like scene for the toolbox tests: a canvas with the gear and oil counters, the
// two slots and their panels, and the notification object the slots schedule through.

#include "content/rewards/ToolboxSlots.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneTable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRect.h"
#include "rewards/MobileNotifications.h"

namespace dw::test {

inline SceneTable ToolboxMenu(ToolboxSettings settings = {}) {
    SceneTable table;
    table.Add("Menu", [settings](Scene& scene) {
        SceneObject& notifications = scene.CreateObject("Notifications");
        notifications.tag = "NotificationObject";
        notifications.AddComponent<MobileNotifications>();
        SceneObject& home = ui::MakeCanvas(scene, "Canvas").gameObject();
        SceneObject& counters =
            ui::MakeRectObject(home, "Gears", {{0.f, 0.f}, {20.f, 20.f}, {200.f, 60.f}});
        ui::Text& gears = ui::MakeText(counters, "Text", "0", 30.f, {});
        ui::Text& oil =
            ui::MakeText(home, "Oil", "0", 30.f, {{0.f, 0.f}, {240.f, 20.f}, {200.f, 60.f}});
        SceneObject& slots =
            ui::MakeRectObject(home, "Slots", {{0.f, 1.f}, {22.f, -20.f}, {260.f, 140.f}});
        SceneObject& overlay = ui::MakeRectObject(home, "Overlay", {});
        overlay.GetComponent<ui::UiRect>()->Stretch();
        BuildToolboxSlots(scene, slots, overlay, &gears, &oil, settings);
    });
    return table;
}

}  // namespace dw::test
