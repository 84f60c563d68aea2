#include "menu/MenuManager.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "services/Ads.h"
#include "state/Keys.h"

namespace dw {

Ref<MenuManager> MenuManager::_instance;

void MenuManager::Start() {
    if (Ads::_instance) Ads::_instance->HideBanner();
    _instance = this;
}

void MenuManager::OnDestroy() {
    if (_instance == this) _instance.reset();
}

void MenuManager::PlayMiniGame(int i) {
    currentMiniGame = i;
    Store& store = engine().store();
    const int count = store.GetInt(keys::kMiniGameCount);
    if (count > 2) {
        if (watchAdPanel) watchAdPanel->SetActive(true);
        return;
    }
    store.SetInt(keys::kMiniGameCount, count + 1);
    if (i >= 1 && i <= 5) engine().LoadScene("Daily" + std::to_string(i));
    store.Save();
}

}  // namespace dw
