#pragma once
// The pause action (Escape, P or the pad's Start unless rebound) pauses a run and the
// same key resumes it; Escape, the back key, always does, and so does the pad's B.
// It does what the pause control and the panel's resume control do. A gamepad unplugged
// mid-run pauses the run (and never resumes it). While another of the level's panels
// shows (crash, continue offer, finish) it does nothing.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;
namespace ui {
class Button;
}

class PauseKey : public Behaviour {
  public:
    Ref<ui::Button> pauseButton;
    Ref<ui::Button> resumeButton;
    Ref<SceneObject> pausePanel;
    std::vector<Ref<SceneObject>> otherPanels;

    void Update() override;
};

}  // namespace dw
