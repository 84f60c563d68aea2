#pragma once
// The fortune wheel's panel: a six-sector wheel labelled with its prizes, the pointer at
// the top, the wheel's balance and change, and the turn button.

namespace dw {

class SceneObject;
class FortuneWheelController;

/// Builds the panel "FortuneWheelPanel" (inactive) filling `overlay`; the controller sits
/// on the panel. Sector i of the wheel is labelled with the prize a turn ending on it pays.
FortuneWheelController& BuildFortuneWheelPanel(SceneObject& overlay);

}  // namespace dw
