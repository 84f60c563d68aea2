#pragma once
// The back key (Escape, Backspace, a pad's B, a phone's back button) closes what is on
// top: it clicks the back control of the first listed panel that is showing, so it does
// exactly what that control does. With nothing open it asks before the game quits.
// Nothing happens while the loading screen shows.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;
namespace ui {
class Button;
}

class BackKey : public Behaviour {
  public:
    /// Innermost first: a world page's back control before its panel's close control.
    std::vector<Ref<ui::Button>> backControls;
    Ref<SceneObject> loadingPanel;
    Ref<SceneObject> quitPrompt;

    void Update() override;
};

}  // namespace dw
