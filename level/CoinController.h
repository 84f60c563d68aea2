#pragma once
// The gears collected in this run, their texts in the HUD and on the panels, and the
// coin-collection effect.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Vec.h"

namespace dw {

namespace ui {
class Text;
}

class CoinController : public Behaviour {
  public:
    Ref<ui::Text> coinsScore;
    Ref<ui::Text> GameOverCoinsText;
    Ref<ui::Text> MapFinishedCoinsText;
    ObjectTemplate vfxTemplate;
    /// Gears collected in this run, as last shown.
    int coins = 0;
    /// Gears collected in this run; raised by the car's coin contact.
    int currentCoins = 0;

    void Update() override;

    void CollectCoin(int value) { currentCoins += value; }
    /// A copy of the collection effect at `position`.
    void SpawVfx(Vec3 position);
};

}  // namespace dw
