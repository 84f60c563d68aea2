#include "level/DriversLicence.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Translator.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"

namespace dw {
namespace {

// The caption is the game's and is translated; the stored name and date are shown as
// they are.
void Show(SceneObject* line, const char* form, const std::string& value) {
    if (!line) return;
    if (auto* widget = line->GetComponentInChildren<ui::Text>(true)) widget->SetText(form, {value});
}

}  // namespace

void DriversLicence::Start() {
    const Store& store = engine().store();
    if (!store.HasKey(keys::kPlayerName) && !store.HasKey(keys::kLicenceDate)) return;
    nameText = store.GetString(keys::kPlayerName);
    dateText = store.GetString(keys::kLicenceDate);
    Show(gameObject().GetChild(0), N_("Name: {}"), nameText);
    Show(gameObject().GetChild(1), N_("Date: {}"), dateText);
}

}  // namespace dw
