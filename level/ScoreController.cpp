#include "level/ScoreController.h"

#include <fmt/format.h>

#include <cmath>

#include "level/CoinController.h"
#include "level/LevelTags.h"
#include "level/RunScore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "state/Saturating.h"

namespace dw {
namespace {

void Show(const Ref<ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void ScoreController::Start() {
    Camera* camera = Camera::main(engine());
    if (!camera) {
        Log::Error("Main camera missing...fix it idiota -_-");
        return;
    }
    start = camera->gameObject();
    gameController = engine().FindWithTag(tags::kGameController);
}

// Found when created, so the level controller's start can set the bar's handle whichever
// of the two starts first.
void ScoreController::Awake() {
    SceneObject* text = engine().FindPath(tags::kProgressTextPath);
    if (!text) return;
    progressText = text->GetComponent<ui::Text>();
    SceneObject* slider = engine().FindPath(tags::kProgressSliderPath);
    progressSlider = slider ? slider->GetComponent<ui::Slider>() : nullptr;
    if (progressSlider)
        if (ui::Image* fill = progressSlider->fillImage()) fill->color = progressBarMapColor;
    progressBarCheck = true;
}

void ScoreController::Update() {
    if (std::abs(currentScore - score) > 0.1f) {
        score = currentScore;
        Show(coinsValue, fmt::format("Coins value: {}", score));
    }
    if (go) {
        const float dt = engine().time().deltaTime;
        if (runscore::AdvancePenaltyClock(timer, dt)) timerScore -= 1.f;
        Show(timerScoreText, fmt::format("Time score: {}", timerScore));
        time += dt;
        Show(timeText, fmt::format("Time: {:.2f}", time));
    }
    const float controllerX = gameController ? gameController->position().x : 0.f;
    const float cameraX = start ? start->position().x : 0.f;
    distance = controllerX + cameraX;
    const std::string distanceLine = fmt::format("Distance: {:.0f} meters", distance);
    for (const Ref<ui::Text>* t : {&distanceText, &gameOverDistanceText, &mapFinishedDistanceText})
        Show(*t, distanceLine);
    if (progressBarCheck && FinishLine) {
        progress = cameraX / FinishLine->position().x * 100.f;
        Show(progressText, fmt::format("Progress: {:.2f} %", progress));
        if (progressSlider) progressSlider->SetValue(progress);
    }
    finalScore = runscore::FinalScore(timerScore, score, distance);
    const std::string scoreLine = fmt::format("Score: {:.0f}", finalScore);
    for (const Ref<ui::Text>* t :
         {&finalScoreText, &gameOverFinalScoreText, &mapFinishedFinalScoreText})
        Show(*t, scoreLine);
    Show(moneyText, std::to_string(engine().store().GetInt(keys::kCurrentMoney)));
}

void ScoreController::SaveStats() {
    Store& store = engine().store();
    const CoinController* coinController =
        gameController ? gameController->GetComponent<CoinController>() : nullptr;
    const int coins = coinController ? coinController->coins : 0;
    store.SetInt(keys::kCurrentMoney, ClampToInt(int64_t{store.GetInt(keys::kCurrentMoney)} +
                                                 coins + runscore::ScoreBonusGears(finalScore)));
    store.SetFloat(keys::kTotalScoreAccumulated,
                   store.GetFloat(keys::kTotalScoreAccumulated) + finalScore);
    store.SetFloat(keys::kTotalDistanceDriven,
                   store.GetFloat(keys::kTotalDistanceDriven) + distance);
    store.SetFloat(keys::kTotalMoneyCollected,
                   store.GetFloat(keys::kTotalMoneyCollected) + static_cast<float>(coins));
    store.SetFloat(keys::kTotalTime, store.GetFloat(keys::kTotalTime) + time);
    store.SetFloat(keys::kTripsAroundTheWorld,
                   runscore::TripsAroundTheWorld(store.GetFloat(keys::kTotalDistanceDriven)));
    store.Save();
}

bool ScoreController::BeatsHighScore() const {
    const Store& store = engine().store();
    const bool hard = store.GetString(keys::kDifficultyMode) == "hard";
    return finalScore > store.GetFloat(runscore::HighScoreKey(hard, scene().buildIndex()));
}

void ScoreController::ShowFinishBreakdown() {
    const CoinController* coinController =
        gameController ? gameController->GetComponent<CoinController>() : nullptr;
    const int coins = coinController ? coinController->coins : 0;
    if (mapFinishedBreakdownText)
        mapFinishedBreakdownText->SetText(
            "Time score: {}   Gears earned: {}",
            {fmt::format("{:.0f}", timerScore),
             std::to_string(ClampToInt(int64_t{coins} + runscore::ScoreBonusGears(finalScore)))});
    if (mapFinishedNewBest) mapFinishedNewBest->SetActive(BeatsHighScore());
}

void ScoreController::HighScore() {
    Store& store = engine().store();
    const bool hard = store.GetString(keys::kDifficultyMode) == "hard";
    const std::string key = runscore::HighScoreKey(hard, scene().buildIndex());
    if (finalScore > store.GetFloat(key)) {
        store.SetFloat(key, finalScore);
        store.Save();
    }
}

void ScoreController::SetSliderPointer(const Sprite& sprite) {
    if (!progressBarCheck) return;
    SceneObject* handle = engine().FindPath(tags::kProgressHandlePath);
    if (auto* image = handle ? handle->GetComponent<ui::Image>() : nullptr)
        image->sprite = sprite.texture;
}

void ScoreController::ResetScore() {
    timerScore = 0.f;
    finalScore = 0.f;
    timer = 0.f;
    score = 0.f;
    currentScore = 0.f;
}

}  // namespace dw
