#pragma once
// The back key (Escape, Backspace, a pad's B, a phone's back button) closes what is on
// top: it clicks the back control of the first listed panel that is showing, so it does
// exactly what that control does. While a listed panel shows and its control cannot be
// used (a toolbox being collected), the key does nothing; only with no panel open does
// it ask before the game quits. Nothing happens while the loading screen shows.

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
    struct Exit {
        Ref<SceneObject> panel;
        Ref<ui::Button> control;
    };
    /// Innermost first: a world page's back control before its panel's close control.
    std::vector<Exit> exits;
    Ref<SceneObject> loadingPanel;
    Ref<SceneObject> quitPrompt;

    void Update() override;
};

}  // namespace dw
