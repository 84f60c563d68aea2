#pragma once
// The driver's licence form at the end of the tutorial: a licence card with a name field
// (at most 24 characters) and the control that hands it in.

namespace dw {

class SceneObject;
class TutorialFinishController;

/// Lays the hidden form out under `canvas` and wires it to `finish` (its `driverLicence`
/// and `mainInputField`). Returns the form's root.
SceneObject& BuildLicenceForm(SceneObject& canvas, TutorialFinishController& finish);

}  // namespace dw
