#pragma once
// The home a reward panel gets in the menu: a dimmed root with a window and a content
// rect of 1060 x 510 inside it. Returns the content rect; the root is active.

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRect.h"

namespace dw::test {

inline SceneObject& MakeRewardWindow(SceneObject& canvas, const std::string& name) {
    SceneObject& root = ui::MakePanel(canvas, name, {"", Color{0.f, 0.f, 0.f, 0.6f}}).gameObject();
    SceneObject& window =
        ui::MakeImage(root, "Window", {{0.5f, 0.5f}, {}, {1120.f, 620.f}}, {"ui/panel"})
            .gameObject();
    return ui::MakeRectObject(window, "Content", {{0.5f, 0.f}, {0.f, 80.f}, {1060.f, 510.f}});
}

}  // namespace dw::test
