/*
 * Shows the run's coin feedback. Pickups raise currentCoins, and Update copies it to the texts
 * only when it differs from the last count shown, while the gain texts are reused in rotation.
 */
#include "level/CoinController.h"

#include <algorithm>
#include <string>

#include "level/CoinGainText.h"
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

void CoinController::ShowGain(Vec3 position, int value) {
    if (gainTexts.empty()) return;
    // A free text if there is one, else the next in turn (the oldest).
    for (std::size_t i = 0; i < gainTexts.size(); ++i) {
        // The search starts at the next text in turn and wraps round. If none is free, nextText_
        // stays put and that text is restarted.
        const std::size_t k = (nextText_ + i) % gainTexts.size();
        if (gainTexts[k] && !gainTexts[k]->showing()) {
            nextText_ = k;
            break;
        }
    }
    if (const Ref<CoinGainText>& text = gainTexts[nextText_]) text->Show(position, value);
    nextText_ = (nextText_ + 1) % gainTexts.size();
}

float CoinController::NextPickupPitch() {
    const double now = engine().time().time;
    // The third coin of a string has streak 2, giving 1 + 0.06 × 2 = 1.12.
    streak_ = now - lastCoin_ <= pitchWindow ? streak_ + 1 : 0;
    lastCoin_ = now;
    return std::min(topPitch, 1.f + pitchStep * static_cast<float>(streak_));
}

}  // namespace dw
