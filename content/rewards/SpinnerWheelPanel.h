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

/// Fills `content` (a rect of about 1060 x 510 inside the panel's window) and puts the
/// controller on it. `gearText` and `oilText` are the menu's balance texts (may be null).
SpinnerWheelController& BuildSpinnerWheelPanel(SceneObject& content, ui::Text* gearText,
                                               ui::Text* oilText);

}  // namespace dw
