// Coins on a real map: each leaves a "+N" of its value that rises and fades, and a string
// of coins plays the pickup higher and higher until a pause starts the string again.

#include <gtest/gtest.h>

#include <vector>

#include "EngineHarness.h"
#include "LevelAssets.h"
#include "audio/SoundController.h"
#include "content/GameScenes.h"
#include "level/Coin.h"
#include "level/CoinController.h"
#include "level/CoinGainText.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

class CoinFeedback : public ::testing::Test {
  protected:
    CoinFeedback() : h(MakeGameScenes(test::LevelAssets())) {
        // The menu makes the sound controller that lives on into the level.
        h.engine->LoadSceneNow(0);
        h.Frames(1);
        h.engine->LoadSceneNow(9);
        h.Frames(2);
        car = h.engine->FindWithTag("Player");
        coins = h.engine->FindWithTag("GameController")->GetComponent<CoinController>();
        for (SceneObject* c : h.engine->FindAllWithTag("Coin")) pile.push_back(c);
    }

    // Puts the next coin on the resting car and runs the frame that takes it.
    int TakeCoin() {
        SceneObject* coin = pile[next++];
        const int value = coin->GetComponent<Coin>()->GetValue();
        coin->parent()->SetPosition(car->position());
        h.Frames(2);
        return value;
    }

    CoinGainText* Showing() {
        for (const Ref<CoinGainText>& t : coins->gainTexts)
            if (t && t->showing()) return t.get();
        return nullptr;
    }

    test::EngineHarness h;
    SceneObject* car = nullptr;
    CoinController* coins = nullptr;
    std::vector<SceneObject*> pile;
    std::size_t next = 0;
};

TEST_F(CoinFeedback, APlusOfTheCoinsValueRisesFromItAndFadesOut) {
    ASSERT_NE(SoundController::Instance(), nullptr);
    ASSERT_GE(coins->gainTexts.size(), 1u);
    EXPECT_EQ(Showing(), nullptr);
    const int before = coins->currentCoins;
    const int value = TakeCoin();
    EXPECT_EQ(coins->currentCoins, before + value);
    CoinGainText* gain = Showing();
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->label->text(), "+" + std::to_string(value));
    auto* rect = gain->gameObject().GetComponent<ui::UiRect>();
    float alpha = gain->label->color.a;
    float y = rect->anchoredPosition.y;
    EXPECT_GT(alpha, 0.9f);
    for (int i = 0; i < 5; ++i) {
        h.RunFor(0.15);
        ASSERT_TRUE(gain->showing());
        EXPECT_LE(gain->label->color.a, alpha);
        EXPECT_LT(rect->anchoredPosition.y, y) << "rises (the canvas' y points down)";
        alpha = gain->label->color.a;
        y = rect->anchoredPosition.y;
    }
    EXPECT_LT(alpha, 0.4f);
    h.RunFor(0.3);
    EXPECT_FALSE(gain->showing());
    EXPECT_FALSE(gain->gameObject().activeSelf());
}

TEST_F(CoinFeedback, AStringOfCoinsRaisesThePickupsPitchAndAPauseResetsIt) {
    AudioSource* pickup = SoundController::Instance()->coinSound.get();
    ASSERT_NE(pickup, nullptr);
    ASSERT_GE(pile.size(), 10u);
    std::vector<float> pitches;
    for (int i = 0; i < 8; ++i) {
        TakeCoin();
        pitches.push_back(pickup->pitch());
        h.RunFor(0.2);
    }
    EXPECT_FLOAT_EQ(pitches[0], 1.f);
    for (int i = 1; i < 7; ++i) EXPECT_GT(pitches[i], pitches[i - 1]) << i;
    EXPECT_LE(pitches.back(), 1.4f) << "a little higher, never squeaky";
    EXPECT_NEAR(pitches[1], 1.06f, 1e-4f);
    const AudioClip* played = pickup->playedClip();
    EXPECT_LT(played->Frames(), pickup->clip->Frames()) << "the copy played is the faster one";
    // A second without a coin ends the string.
    h.RunFor(1.0);
    TakeCoin();
    EXPECT_FLOAT_EQ(pickup->pitch(), 1.f);
    EXPECT_EQ(coins->streak(), 0);
}

}  // namespace
}  // namespace dw
