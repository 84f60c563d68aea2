#include "level/CoinController.h"

#include "platform/core/Engine.h"

namespace dw {

void CoinController::Update() {
    if (coins == currentCoins) return;
    coins = currentCoins;
}

void CoinController::SpawVfx(Vec3 position) {
    if (vfxTemplate) engine().Instantiate(vfxTemplate, position);
}

}  // namespace dw
