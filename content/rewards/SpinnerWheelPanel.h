#pragma once
// The spinner wheel's panel: an eight-sector wheel whose sectors are physics shapes
// named after their prizes, the pointer with its trigger area, the prize title and the
// daily spin button.

namespace dw {

class SceneObject;
class SpinnerWheelController;
namespace ui {
class Text;
}

/// Builds the panel "SpinnerWheelPanel" (inactive) filling `overlay`; the controller
/// sits on the panel. `gearText` and `oilText` are the menu's balance texts (may be null).
SpinnerWheelController& BuildSpinnerWheelPanel(SceneObject& overlay, ui::Text* gearText,
                                               ui::Text* oilText);

}  // namespace dw
