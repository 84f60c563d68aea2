#include "level/DebugToggleSwitch.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Toggle.h"
#include "state/Keys.h"

namespace dw {

void DebugToggleSwitch::onValueChange() {
    const auto* toggle = GetComponent<ui::Toggle>();
    Store& store = engine().store();
    store.SetInt(keys::kDebugConsole, toggle && toggle->isOn() ? 1 : 0);
    store.Save();
}

}  // namespace dw
