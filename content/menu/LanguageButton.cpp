/*
 * Steps through the languages in a circle. The store holds the only state: a click reads the
 * choice there, saves the next one, hands it to the translator and writes the caption from the
 * store again.
 */
#include "content/menu/LanguageButton.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Translator.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"

namespace dw {

// With "de" and "en" available the circle is "", "en", "de" and back to "". A stored language that
// is no longer available also leads to "", so the button cannot get stuck.
std::string LanguageButton::After(const std::string& current,
                                  const std::vector<std::string>& available) {
    std::vector<std::string> choices{"", "en"};
    for (const auto& lang : available)
        if (lang != "en") choices.push_back(lang);
    const auto at = std::find(choices.begin(), choices.end(), current);
    if (at == choices.end() || at + 1 == choices.end()) return choices.front();
    return *(at + 1);
}

std::string LanguageButton::Caption(const std::string& choice) {
    // Each language is named in its own words, so a player who cannot read the current
    // one still finds theirs.
    if (choice.empty()) return N_("Language: Automatic");
    if (choice == "en") return N_("Language: English");
    if (choice == "de") return N_("Language: Deutsch");
    // A language without a line above shows its bare code, as in "Language: fr".
    return "Language: " + choice;
}

void LanguageButton::Start() { Show(); }

void LanguageButton::Next() {
    Store& store = engine().store();
    const std::string next = After(store.GetString(keys::kLanguage), Translator::Available());
    store.SetString(keys::kLanguage, next);
    store.Save();
    Translator::Choose(next);
    Show();
}

void LanguageButton::Show() {
    if (auto* caption = gameObject().GetComponentInChildren<ui::Text>(true))
        caption->SetText(Caption(engine().store().GetString(keys::kLanguage)));
}

}  // namespace dw
