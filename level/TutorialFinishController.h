#pragma once
// The end of the tutorial track: a body entering the trigger area shows the driver's
// licence form; submitting a name stores it with today's date and returns to the menu.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;
namespace ui {
class InputField;
}

class TutorialFinishController : public Behaviour {
  public:
    /// Authored: the licence form, hidden until the car arrives.
    Ref<SceneObject> driverLicence;
    /// The name as last taken from the input field.
    std::string name;
    /// Authored: where the player types the name.
    Ref<ui::InputField> mainInputField;

    void OnTriggerEnter2D(Collider2D& other) override;

    /// `name` = the input field's text. For the field's change or end-of-edit event.
    void SetPlayerName();
    /// Stores "PlayerName" and "LicenceDate" and loads the main menu; an empty name or a
    /// single space does nothing.
    void SubmitButton();
};

}  // namespace dw
