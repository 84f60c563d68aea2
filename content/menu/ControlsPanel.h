#pragma once
// The controls panel's rows: each action's two keys and its pad button, shown from the
// bindings in force. Activating a cell (click, Enter, Space or A) waits for the next key
// or pad button, which becomes that cell's binding; one that another cell holds swaps
// with it. Esc or Backspace, the back keys, cancel the wait (through the capture's
// cancel control). Every change is in force at once and stored.

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/input/Bindings.h"

namespace dw {

class SceneObject;
namespace ui {
class Text;
}

class ControlsPanel : public Behaviour {
  public:
    /// Two key columns and the pad column.
    static constexpr int kColumns = 3;
    static constexpr int kPadColumn = 2;

    /// The caption of each cell, by action and column.
    std::array<std::array<Ref<ui::Text>, kColumns>, kActionCount> cells;
    /// Shown while a cell waits for its key; its texts name the action and the device.
    Ref<SceneObject> capture;
    Ref<ui::Text> captureAction;
    Ref<ui::Text> capturePrompt;

    /// Waits for the key (columns 0, 1) or pad button (column 2) of `action`.
    void StartCapture(Action action, int column);
    void CancelCapture();
    /// Back to the default layout, in force and stored.
    void ResetToDefaults();
    bool capturing() const { return capturing_; }

    /// The action's name as a row shows it ("Tilt back").
    static const char* Caption(Action action);
    /// What a cell shows: the key cap or pad button, "—" when the slot is empty.
    static std::string CellText(const Bindings& bindings, Action action, int column);
    /// Puts `bindings` in force and in the store (saved at once).
    void Apply(const Bindings& bindings);

    void OnDisable() override;
    void Update() override;

  private:
    void ShowCells();

    // What the cells were last written from; written again only when it changed.
    bool cellsShown_ = false;
    Bindings shownBindings_;
    std::uint64_t shownLanguage_ = 0;

    bool capturing_ = false;
    Action action_ = Action::Gas;
    int column_ = 0;
    long long startFrame_ = -1;
};

}  // namespace dw
