#pragma once
// The toolbox slots of the main menu's home screen and their two panels.

namespace dw {

class Scene;
class SceneObject;
class ToolBoxManager;
namespace ui {
class Text;
}

/// The authored slot settings: 3-hour and 6-hour boxes paying about 1000 and 2000 gears,
/// three advertisements per slot (a limit of 2 lets counts 0, 1 and 2 through).
struct ToolboxSettings {
    int hours[2] = {3, 6};
    int adLimit[2] = {2, 2};
    int gearReward[2] = {1000, 2000};
};

/// Builds two slots side by side filling `slots` (a rect the caller placed, about
/// 260 x 140), the start panel "ToolboxStartPanel" and the opening panel
/// "ToolboxOpeningPanel" under `overlay` (a full-screen rect drawn above the home screen),
/// and the manager on a root object "ToolBoxManager". `gearText` and `oilText` are the
/// menu's balance texts; the parent of `gearText` gets the "GearGathering" animation
/// unless it already has an animator. Either may be null.
ToolBoxManager& BuildToolboxSlots(Scene& scene, SceneObject& slots, SceneObject& overlay,
                                  ui::Text* gearText, ui::Text* oilText,
                                  const ToolboxSettings& settings = {});

}  // namespace dw
