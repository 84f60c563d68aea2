// The controls panel: a row for each driving action with its two keys and its pad
// button, the capture box that waits for a new one, and "reset to defaults".

#include <string>

#include "content/menu/ControlsPanel.h"
#include "content/menu/MenuKit.h"
#include "content/menu/MenuSections.h"
#include "menu/MenuManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;

// Row `a` starts at 134 + 50a and is 44 high, which leaves a gap of 6. The seventh row ends at
// 478, above the reset button at 502; an eighth would end at 528 and run into it.
constexpr float kFirstRow = 134.f;
constexpr float kRowStep = 50.f;
constexpr float kRowHeight = 44.f;
// Both arrays follow the panel's column numbers: first key, second key, pad. Each column ends 20
// before the next, as in 380 + 200 = 580 against 600.
constexpr float kColumnX[ControlsPanel::kColumns] = {380.f, 600.f, 820.f};
constexpr float kColumnW[ControlsPanel::kColumns] = {200.f, 200.f, 180.f};

// Builds the capture box once, hidden, and gives the panel its texts and its root. From then on
// StartCapture and CancelCapture only fill it in, show it and hide it.
void Capture(SceneObject& overlay, ControlsPanel& rows, MenuManager& m) {
    // On the overlay, over the panel and the balance bar, so no control takes the key that
    // is being waited for.
    ui::Image& blocker = ui::MakePanel(overlay, "keyCapture", {"", menu::kBackdrop, false});
    SceneObject& capture = blocker.gameObject();
    ui::Image& box = ui::MakeImage(capture, "Box", {{0.5f, 0.5f}, {0.f, 40.f}, {560.f, 300.f}},
                                   {"ui/panel"});
    SceneObject& w = box.gameObject();
    rows.captureAction = Label(w, "Action", "Gas", 36.f, At(30.f, 26.f, 500.f, 54.f));
    rows.captureAction->SetBold(true);
    rows.capturePrompt = Label(w, "Prompt", "Press a key", 30.f, At(30.f, 90.f, 500.f, 50.f));
    Label(w, "Hint", "Esc cancels", 22.f, At(30.f, 142.f, 500.f, 36.f), ui::TextAnchor::MiddleCenter,
          menu::kInkSoft);
    ui::Button& cancel = menu::TextButton(w, "Cancel", "Cancel", "red", At(170.f, 200.f, 220.f, 70.f));
    // Arrows, Enter and Space must reach the capture, not move a focus ring.
    cancel.navigable = false;
    // The click handler keeps a Ref and tests it on each click, so a click that finds no panel
    // does nothing more than play its sound.
    Ref<ControlsPanel> self(rows);
    menu::OnClick(cancel, m, [self](MenuManager& mm) {
        mm.ClickAudioButton();
        if (self) self->CancelCapture();
    });
    capture.SetActive(false);
    rows.capture = capture;
}

}  // namespace

// Returns the panel's root. The capture box is not under that root but on the overlay, so hiding
// the panel does not hide the box; ControlsPanel::OnDisable closes it.
SceneObject& BuildControls(MenuBuild& b) {
    SceneObject* window = nullptr;
    SceneObject& panel = menu::MakePanelRoot(b.canvas, "controlsPanel", window);
    menu::WindowTitle(*window, "Keys and pad");
    MenuManager& m = b.menu;
    auto& rows = panel.AddComponent<ControlsPanel>();
    Ref<ControlsPanel> self(rows);

    Label(*window, "ActionHeading", "Action", 24.f, At(60.f, 92.f, 300.f, 36.f),
          ui::TextAnchor::MiddleLeft, menu::kInkSoft);
    Label(*window, "KeysHeading", "Keys", 24.f, At(380.f, 92.f, 420.f, 36.f),
          ui::TextAnchor::MiddleCenter, menu::kInkSoft);
    Label(*window, "PadHeading", "Pad", 24.f, At(820.f, 92.f, 180.f, 36.f),
          ui::TextAnchor::MiddleCenter, menu::kInkSoft);

    SceneObject& table = ui::MakeRectObject(*window, "Rows", At(0.f, 0.f, 1060.f, 590.f));
    // Only the cells' first text: the panel's ShowCells replaces it with the bindings in use when
    // it first updates.
    const Bindings& defaults = Bindings::Defaults();
    static constexpr const char* kCells[ControlsPanel::kColumns] = {"Key1", "Key2", "Pad"};
    for (int a = 0; a < kActionCount; ++a) {
        const Action action = static_cast<Action>(a);
        const float y = kFirstRow + kRowStep * static_cast<float>(a);
        SceneObject& row = ui::MakeRectObject(table, std::string(ActionName(action)),
                                              At(0.f, y, 1060.f, kRowHeight));
        Label(row, "Caption", ControlsPanel::Caption(action), 26.f, At(60.f, 0.f, 300.f, kRowHeight),
              ui::TextAnchor::MiddleLeft)
            .SetBold(true);
        for (int c = 0; c < ControlsPanel::kColumns; ++c) {
            // Made without a caption, because the cell's text is created separately below with its
            // own settings.
            ui::Button& cell = menu::TextButton(
                row, kCells[c], "", c == ControlsPanel::kPadColumn ? "purple" : "blue",
                At(kColumnX[c], 0.f, kColumnW[c], kRowHeight), 22.f);
            // The caption is a key cap, already in the player's language where it has one.
            ui::Text& caption = ui::MakeText(cell.gameObject(), "Text",
                                             ControlsPanel::CellText(defaults, action, c), 22.f,
                                             {{0.5f, 0.5f}, {0.f, -kRowHeight * 0.06f},
                                              {kColumnW[c] - 16.f, kRowHeight - 8.f}});
            caption.SetBold(true);
            caption.SetTranslatable(false);
            // The text takes no clicks itself, so they reach the button under it.
            caption.raycastTarget = false;
            // ShowCells writes by the same two indices, so they must stay the action's number and
            // the column.
            rows.cells[a][c] = caption;
            if (a == 0 && c == 0) cell.focusFirst = true;
            // The action and column are captured by value: the loop has long ended when the click
            // comes.
            menu::OnClick(cell, m, [self, action, c](MenuManager& mm) {
                mm.ClickAudioButton();
                if (self) self->StartCapture(action, c);
            });
        }
    }

    ui::Button& reset = menu::TextButton(*window, "Reset", "Reset to defaults", "orange",
                                         At(330.f, 502.f, 400.f, 68.f), 26.f);
    menu::OnClick(reset, m, [self](MenuManager& mm) {
        mm.ClickAudioButton();
        if (self) self->ResetToDefaults();
    });
    menu::CloseButton(*window);
    Capture(b.overlay, rows, m);
    return panel;
}

}  // namespace dw
