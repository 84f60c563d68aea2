#pragma once
// The "Ghost" switch of the pause panel and the settings: shows or hides the best run's
// ghost, stored at once under "GhostOn" so every later run keeps the choice.

#include "platform/ui/UiFactory.h"

namespace dw {

class Engine;
class SceneObject;
namespace ui {
class Toggle;
}

ui::Toggle& BuildGhostToggle(SceneObject& parent, Engine& engine, const ui::Placement& caption,
                             const ui::Placement& box);

}  // namespace dw
