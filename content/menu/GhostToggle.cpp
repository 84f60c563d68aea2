/*
 * Builds a caption and a checkbox and ties the box to the stored setting: it starts from the
 * store, and each change is written back and saved.
 */
#include "content/menu/GhostToggle.h"

#include "content/menu/MenuKit.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "state/Keys.h"

namespace dw {

ui::Toggle& BuildGhostToggle(SceneObject& parent, Engine& engine, const ui::Placement& caption,
                             const ui::Placement& box) {
    menu::Label(parent, "GhostCaption", "Ghost", 30.f, caption, ui::TextAnchor::MiddleLeft)
        .SetBold(true);
    ui::Toggle& ghost = ui::MakeToggle(parent, "GhostToggle", "", box,
                                       {"ui/checkbox_off", Color::White(), false},
                                       {"icon/check", menu::kInk, false});
    // The listener outlives this call and keeps this pointer, so the engine must live as long as
    // the toggle.
    Engine* e = &engine;
    // With nothing stored the default 1 switches the ghost on. This is a reading of the setting,
    // not a change, so no listener is told.
    ghost.SetIsOnWithoutNotify(e->store().GetInt(keys::kGhostOn, 1) != 0);
    ghost.onValueChanged.AddListener([e](bool on) {
        e->store().SetInt(keys::kGhostOn, on ? 1 : 0);
        e->store().Save();
    });
    return ghost;
}

}  // namespace dw
