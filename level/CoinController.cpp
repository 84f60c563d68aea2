#include "level/CoinController.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace dw {

void CoinController::Update() {
    if (coins == currentCoins) return;
    coins = currentCoins;
    const std::string line = "Gears: " + std::to_string(coins);
    for (const Ref<ui::Text>* t : {&coinsScore, &GameOverCoinsText, &MapFinishedCoinsText})
        if (*t) (*t)->SetText(line);
}

void CoinController::SpawVfx(Vec3 position) {
    if (vfxTemplate) engine().Instantiate(vfxTemplate, position);
}

}  // namespace dw
