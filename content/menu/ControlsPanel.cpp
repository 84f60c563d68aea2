/*
 * Shows the current bindings in the table and takes new ones by waiting for a press. StartCapture
 * notes the chosen cell, Update watches the input from the next frame on, and the first press that
 * fits closes the capture and goes to Apply, which sets, stores and saves the bindings and redraws
 * the cells.
 */
#include "content/menu/ControlsPanel.h"

#include "level/ControlsHint.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Translator.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "state/StoredBindings.h"

namespace dw {

// The captions are indexed by the action's number, so they must stay in the order of Action, with
// one for each.
const char* ControlsPanel::Caption(Action action) {
    static constexpr const char* kCaptions[] = {N_("Gas"),  N_("Reverse"), N_("Tilt back"),
                                                N_("Tilt forward"), N_("Jump"), N_("Boost"),
                                                N_("Pause")};
    return kCaptions[static_cast<int>(action)];
}

std::string ControlsPanel::CellText(const Bindings& bindings, Action action, int column) {
    // The pad column is dealt with first because any other column is passed on as the index of one
    // of the action's keys.
    if (column == kPadColumn) return ControlsHint::PadOf(bindings, action);
    const Key key = bindings.key(action, column);
    return key == Key::Unknown ? "\u2014" : ControlsHint::ShownCap(key);
}

void ControlsPanel::StartCapture(Action action, int column) {
    capturing_ = true;
    action_ = action;
    column_ = column;
    // The key or button that chose the cell is not its new binding.
    startFrame_ = engine().time().frameCount;
    if (capture) capture->SetActive(true);
    if (captureAction) captureAction->SetText(Caption(action));
    if (capturePrompt)
        capturePrompt->SetText(column == kPadColumn ? N_("Press a pad button") : N_("Press a key"));
}

void ControlsPanel::CancelCapture() {
    // Also runs after a successful press and on disable, so it must do no harm when nothing is
    // being captured.
    capturing_ = false;
    if (capture) capture->SetActive(false);
}

void ControlsPanel::Apply(const Bindings& bindings) {
    engine().input().SetBindings(bindings);
    WriteBindings(engine().store(), bindings);
    engine().store().Save();
    // Makes ShowCells write every cell again, even if the bindings equal those last shown.
    cellsShown_ = false;
    ShowCells();
}

void ControlsPanel::ResetToDefaults() {
    CancelCapture();
    Apply(Bindings::Defaults());
}

void ControlsPanel::OnDisable() {
    CancelCapture();
    cellsShown_ = false;
}

void ControlsPanel::ShowCells() {
    const Bindings& b = engine().input().bindings();
    // Runs every frame, so it stops here unless the bindings or the language changed since the
    // last drawing.
    if (cellsShown_ && b == shownBindings_ && Translator::Generation() == shownLanguage_) return;
    cellsShown_ = true;
    shownBindings_ = b;
    shownLanguage_ = Translator::Generation();
    for (int a = 0; a < kActionCount; ++a)
        for (int c = 0; c < kColumns; ++c)
            if (ui::Text* t = cells[a][c].get()) t->SetText(CellText(b, static_cast<Action>(a), c));
}

void ControlsPanel::Update() {
    ShowCells();
    if (!capturing_ || engine().time().frameCount == startFrame_) return;
    Input& in = engine().input();
    // A copy: the input keeps its old bindings until Apply hands this one over.
    Bindings b = in.bindings();
    if (column_ == kPadColumn) {
        for (int i = 0; i < kPadButtonCount; ++i) {
            const PadButton button = static_cast<PadButton>(i);
            // B is the pad's back button: it cancels, as Esc does.
            if (button == PadButton::B || !in.GetPadDown(button)) continue;
            b.SetPad(action_, button);
            CancelCapture();
            return Apply(b);
        }
        return;
    }
    for (int i = 1; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        // The back keys cancel (the back key clicks the capture's cancel control).
        if (key == Key::Escape || key == Key::Backspace || !in.GetKeyDown(key)) continue;
        // Uses up the press before the new binding takes effect, so choosing a key does not also
        // set off what it does.
        in.ConsumeKeyDown(key);
        b.SetKey(action_, column_, key);
        CancelCapture();
        return Apply(b);
    }
}

}  // namespace dw
