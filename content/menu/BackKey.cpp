#include "content/menu/BackKey.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace dw {

void BackKey::Update() {
    const Input& in = engine().input();
    // The pad's back button is B alone: its other buttons may be bound to driving actions
    // (the controls panel binds them by their presses).
    const bool pad = in.GetPadDown(PadButton::B);
    if (!in.GetKeyDown(Key::Escape) && !in.GetKeyDown(Key::Backspace) && !pad) return;
    if (loadingPanel && loadingPanel->activeInHierarchy()) return;
    for (const Exit& exit : exits) {
        if (!exit.panel || !exit.panel->activeInHierarchy()) continue;
        const Ref<ui::Button>& control = exit.control;
        if (control && control->gameObject().activeInHierarchy() && control->IsInteractable())
            control->onClick.Invoke();
        return;
    }
    if (quitPrompt) quitPrompt->SetActive(true);
}

}  // namespace dw
