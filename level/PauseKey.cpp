#include "level/PauseKey.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace dw {

void PauseKey::Update() {
    Input& in = engine().input();
    // Escape is the interface's back key and pauses whatever the bindings say; so does the
    // pad's back button, B (never bound).
    const bool key = in.GetActionDown(Action::Pause) || in.GetKeyDown(Key::Escape) ||
                     in.GetPadDown(PadButton::B);
    if (!key && !in.padRemoved()) return;
    for (const Ref<SceneObject>& panel : otherPanels)
        if (panel && panel->activeInHierarchy()) return;
    const bool paused = pausePanel && pausePanel->activeInHierarchy();
    // A pad gone from the player's hands only ever pauses.
    if (!key && paused) return;
    ui::Button* control = paused ? resumeButton.get() : pauseButton.get();
    if (!control || !control->gameObject().activeInHierarchy()) return;
    in.ConsumeKeyDown(Key::Escape);
    control->Submit();
}

}  // namespace dw
