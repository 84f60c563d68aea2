/*
 * Writes the state of a toggle to the store whenever it changes. Awake hooks onValueChange to the
 * toggle on the same object.
 */
#include "level/DebugToggleSwitch.h"

#include "platform/core/Engine.h"
#include "platform/store/Store.h"
#include "platform/ui/Toggle.h"
#include "state/Keys.h"

namespace dw {

void DebugToggleSwitch::Awake() {
    if (auto* toggle = GetComponent<ui::Toggle>()) {
        const Ref<DebugToggleSwitch> self(this);
        // The new value passed in is ignored, since onValueChange reads the toggle itself and so
        // also works when called directly.
        toggle->onValueChanged.AddListener([self](bool) {
            if (self) self->onValueChange();
        });
    }
}

void DebugToggleSwitch::onValueChange() {
    const auto* toggle = GetComponent<ui::Toggle>();
    Store& store = engine().store();
    store.SetInt(keys::kDebugConsole, toggle && toggle->isOn() ? 1 : 0);
    store.Save();
}

}  // namespace dw
