#pragma once
// The gears collected in this run, their texts in the HUD and on the panels, the
// coin-collection effect, the "+N" at each coin, and the pickup sound's rising pitch over
// a string of coins.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Vec.h"

namespace dw {

class CoinGainText;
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

    /// The "+N" texts, switched off until shown.
    std::vector<Ref<CoinGainText>> gainTexts;
    /// A coin taken within this many seconds of game time of the one before continues a
    /// string; each coin of a string plays the pickup this much higher, up to the top.
    double pitchWindow = 0.7;
    float pitchStep = 0.06f;
    float topPitch = 1.36f;

    void CollectCoin(int value) { currentCoins += value; }
    /// A copy of the collection effect at `position`.
    void SpawVfx(Vec3 position);
    /// Shows "+value" rising from `position` (the oldest text when all are showing).
    void ShowGain(Vec3 position, int value);
    /// The pitch to play the pickup of a coin taken now at: 1 for a first coin, higher
    /// for each coin of a string.
    float NextPickupPitch();
    /// Coins in the current string before the last one (0 for a lone coin).
    int streak() const { return streak_; }

  private:
    int streak_ = 0;
    double lastCoin_ = -1e9;
    std::size_t nextText_ = 0;
};

}  // namespace dw
