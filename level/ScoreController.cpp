#include "level/ScoreController.h"

#include "level/CoinController.h"
#include "level/LevelTags.h"
#include "level/RunScore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "state/Keys.h"

namespace dw {

void ScoreController::Start() {
    Camera* camera = Camera::main(engine());
    if (!camera) {
        Log::Error("Main camera missing...fix it idiota -_-");
        return;
    }
    start = camera->gameObject();
    gameController = engine().FindWithTag(tags::kGameController);
}

void ScoreController::Update() {
    if (std::abs(currentScore - score) > 0.1f) score = currentScore;
    if (go) {
        const float dt = engine().time().deltaTime;
        if (runscore::AdvancePenaltyClock(timer, dt)) timerScore -= 1.f;
        time += dt;
    }
    const float controllerX = gameController ? gameController->position().x : 0.f;
    const float cameraX = start ? start->position().x : 0.f;
    distance = controllerX + cameraX;
    if (progressBarCheck && FinishLine) progress = cameraX / FinishLine->position().x * 100.f;
    finalScore = runscore::FinalScore(timerScore, score, distance);
}

void ScoreController::SaveStats() {
    Store& store = engine().store();
    const CoinController* coinController =
        gameController ? gameController->GetComponent<CoinController>() : nullptr;
    const int coins = coinController ? coinController->coins : 0;
    store.SetInt(keys::kCurrentMoney,
                 store.GetInt(keys::kCurrentMoney) + coins + runscore::ScoreBonusGears(finalScore));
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
    (void)sprite;
}

void ScoreController::ResetScore() {
    timerScore = 0.f;
    finalScore = 0.f;
    timer = 0.f;
    score = 0.f;
    currentScore = 0.f;
}

}  // namespace dw
