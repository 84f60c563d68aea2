#pragma once
// The fortune wheel's panel: a six-sector wheel labelled with its prizes, the pointer at
// the top, the wheel's balance and change, and the turn button.

namespace dw {

class SceneObject;
class FortuneWheelController;

/// Fills `content` (a rect of about 1060 x 510 inside the panel's window) and puts the
/// controller on it. Sector i of the wheel is labelled with the prize a turn ending on it
/// pays.
FortuneWheelController& BuildFortuneWheelPanel(SceneObject& content);

}  // namespace dw
