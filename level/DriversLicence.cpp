#include "level/DriversLicence.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"

namespace dw {
namespace {

void Show(SceneObject* line, const std::string& text) {
    if (!line) return;
    if (auto* widget = line->GetComponentInChildren<ui::Text>(true)) widget->SetText(text);
}

}  // namespace

void DriversLicence::Start() {
    const Store& store = engine().store();
    if (!store.HasKey(keys::kPlayerName) && !store.HasKey(keys::kLicenceDate)) return;
    nameText = store.GetString(keys::kPlayerName);
    dateText = store.GetString(keys::kLicenceDate);
    Show(gameObject().GetChild(0), "Name: " + nameText);
    Show(gameObject().GetChild(1), "Date: " + dateText);
}

}  // namespace dw
