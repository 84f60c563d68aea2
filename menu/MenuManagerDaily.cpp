// MenuManager: the daily mini-games.

#include <string>

#include "audio/SoundController.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "state/Keys.h"

namespace dw {

void MenuManager::PlayMiniGame(int i) {
    if (SoundController* sound = SoundController::Instance())
        StartSequence(sound->FadeOut(sound->menuSound.get(), 0.1f, 0.f));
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
