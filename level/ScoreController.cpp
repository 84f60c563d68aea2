#include "level/ScoreController.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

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

// Which line a value shows with a fixed number of places (`scale` = 10^places), known
// without formatting: the sign and the rounded digits. Within a hair of halfway between
// two lines it is NaN, which matches nothing, so the line is formatted to be sure.
double RoundedKey(float v, double scale) {
    const double x = double(v) * scale, k = std::nearbyint(x);
    if (!(std::abs(x) < 1e9) || std::abs(x - k) > 0.5 - 1e-6) return std::nan("");
    return 2.0 * k + (std::signbit(v) ? 1.0 : 0.0);
}

// The line a fixed-place form ("{:.2f}") gives a value whose RoundedKey is `key`, written
// from the key's digits: the sign the value carries (a negative that rounds to zero
// included), the whole part, then `places` decimals. Formatting the float afresh every
// frame (the clock's line changes every frame) cost more than the rest of the HUD.
void FixedLine(std::string& out, std::string_view prefix, double key, int places,
               std::string_view suffix) {
    const double half = std::floor(key / 2.0);
    const bool negative = key - 2.0 * half != 0.0;
    const auto digits = static_cast<std::uint64_t>(std::abs(half));
    std::uint64_t unit = 1;
    for (int i = 0; i < places; ++i) unit *= 10;
    // Put together in place and written with one assignment: the clock's line changes
    // every frame, and piece by piece the string grew and copied up to six times.
    char middle[48];
    char* at = middle;
    if (negative) *at++ = '-';
    at = std::to_chars(at, middle + 24, digits / unit).ptr;
    if (places > 0) {
        *at++ = '.';
        std::uint64_t rest = digits % unit;
        for (int i = places - 1; i >= 0; --i, rest /= 10) at[i] = char('0' + rest % 10);
        at += places;
    }
    const std::string_view number(middle, static_cast<std::size_t>(at - middle));
    char line[160];
    if (prefix.size() + number.size() + suffix.size() > sizeof line) {
        out.assign(prefix);
        out.append(number);
        out.append(suffix);
        return;
    }
    char* end = std::copy(prefix.begin(), prefix.end(), line);
    end = std::copy(number.begin(), number.end(), end);
    end = std::copy(suffix.begin(), suffix.end(), end);
    out.assign(line, static_cast<std::size_t>(end - line));
}

}  // namespace

// The HUD line only changes when its key does (its value, or the digits it shows), so a
// frame whose line is the one shown formats and writes nothing; a text someone else has
// written since is written again.
template <typename T, typename... Args>
void ScoreController::ShownLine::Show(std::initializer_list<const Ref<ui::Text>*> texts, T v,
                                      fmt::format_string<Args...> form, Args&&... args) {
    if (!valid || value != v) {
        fmt::memory_buffer out;
        fmt::format_to(std::back_inserter(out), form, std::forward<Args>(args)...);
        const std::string_view next(out.data(), out.size());
        if (next != line) line.assign(next);
        value = v;
        valid = true;
    }
    for (const Ref<ui::Text>* t : texts)
        if (*t && ((*t)->text() != line || !(*t)->form().empty())) (*t)->SetText(line);
}

void ScoreController::ShownLine::ShowFixed(std::initializer_list<const Ref<ui::Text>*> texts,
                                           float v, double scale, std::string_view prefix,
                                           std::string_view suffix,
                                           fmt::format_string<float&> form) {
    const double key = RoundedKey(v, scale);
    if (std::isnan(key)) {
        Show(texts, key, form, v);
        return;
    }
    if (!valid || value != key) {
        FixedLine(line, prefix, key, scale == 1.0 ? 0 : scale == 10.0 ? 1 : 2, suffix);
        value = key;
        valid = true;
    }
    for (const Ref<ui::Text>* t : texts)
        if (*t && ((*t)->text() != line || !(*t)->form().empty())) (*t)->SetText(line);
}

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
        coinsLine_.Show({&coinsValue}, score, "Coins value: {}", score);
    }
    if (go) {
        const float dt = engine().time().deltaTime;
        if (runscore::AdvancePenaltyClock(timer, dt)) timerScore -= 1.f;
        timerScoreLine_.Show({&timerScoreText}, timerScore, "Time score: {}", timerScore);
        time += dt;
        timeLine_.ShowFixed({&timeText}, time, 100.0, "Time: ", "", "Time: {:.2f}");
    }
    const float controllerX = gameController ? gameController->position().x : 0.f;
    const float cameraX = start ? start->position().x : 0.f;
    distance = controllerX + cameraX;
    distanceLine_.ShowFixed({&distanceText, &gameOverDistanceText, &mapFinishedDistanceText},
                            distance, 1.0, "Distance: ", " meters", "Distance: {:.0f} meters");
    if (progressBarCheck && FinishLine) {
        progress = cameraX / FinishLine->position().x * 100.f;
        progressLine_.ShowFixed({&progressText}, progress, 100.0, "Progress: ", " %",
                                "Progress: {:.2f} %");
        if (progressSlider) progressSlider->SetValue(progress);
    }
    finalScore = runscore::FinalScore(timerScore, score, distance);
    scoreLine_.ShowFixed({&finalScoreText, &gameOverFinalScoreText, &mapFinishedFinalScoreText},
                         finalScore, 1.0, "Score: ", "", "Score: {:.0f}");
    // Read again only when some stored value changed since.
    const Store& store = engine().store();
    if (&store != moneyStore_ || store.changeCount() != moneyChanges_) {
        moneyStore_ = &store;
        moneyChanges_ = store.changeCount();
        money_ = store.GetInt(keys::kCurrentMoney);
    }
    moneyLine_.Show({&moneyText}, money_, "{}", money_);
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
