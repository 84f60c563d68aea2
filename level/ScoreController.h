#pragma once
// The numbers of one run: distance, coin score, time penalty, clock, progress and the
// final score, written into the HUD and the panels every frame; and the crediting of the
// run to the gear balance, the lifetime totals and the map's high score.

#include <fmt/format.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Vec.h"

namespace dw {

class SceneObject;
class Store;
struct Sprite;
namespace ui {
class Text;
class Slider;
}  // namespace ui

class ScoreController : public Behaviour {
  public:
    /// The main camera's object: the distance and progress follow it.
    Ref<SceneObject> start;
    Ref<ui::Text> distanceText;
    Ref<ui::Text> coinsValue;
    Ref<ui::Text> finalScoreText;
    Ref<ui::Text> timerScoreText;
    Ref<ui::Text> timeText;
    Ref<ui::Text> moneyText;
    Ref<ui::Text> gameOverDistanceText;
    Ref<ui::Text> gameOverFinalScoreText;
    Ref<ui::Text> mapFinishedDistanceText;
    Ref<ui::Text> mapFinishedFinalScoreText;
    /// The finish panel's time score and gears earned, and its "New best!" mark.
    Ref<ui::Text> mapFinishedBreakdownText;
    Ref<SceneObject> mapFinishedNewBest;
    /// Its x is the 100 % mark of the progress bar.
    Ref<SceneObject> FinishLine;
    Color progressBarMapColor = Color::White();
    Ref<ui::Text> progressText;
    Ref<ui::Slider> progressSlider;
    /// Percent of the way to the finish line.
    float progress = 0.f;
    /// The run is released: the clock and the time penalty run.
    bool go = false;
    bool progressBarCheck = false;
    float distance = 0.f;
    /// Coin score as last shown.
    float score = 0.f;
    /// Coin score collected.
    float currentScore = 0.f;
    float finalScore = 0.f;
    /// Game time since the last penalty step.
    float timer = 0.f;
    /// Game time since the release.
    float time = 0.f;
    /// −1 per 0.1 s of game time after the release.
    float timerScore = 0.f;
    Ref<SceneObject> gameController;

    /// Finds the progress bar (the "Canvas HUD/ProgressText" and slider paths).
    void Awake() override;
    void Start() override;
    void Update() override;
    /// The run's final score is above the stored high score HighScore() would replace.
    bool BeatsHighScore() const;
    /// Fills the finish panel's time score and gears earned, and shows "New best!" exactly
    /// when the run beats the stored high score.
    void ShowFinishBreakdown();

    /// Adds a collected coin's score.
    void CalculateScore(float localScore) { currentScore += localScore; }
    /// Credits the run's coins and score bonus and adds the run to the lifetime totals.
    void SaveStats();
    /// Records the final score under the map's high-score key when it beats it.
    void HighScore();
    /// Shows the car's picture as the progress bar's handle.
    void SetSliderPointer(const Sprite& sprite);
    void SetGo(bool _go) { go = _go; }
    void ResetScore();

  private:
    // The last value written into some HUD texts and its line.
    struct ShownLine {
        template <typename T, typename... Args>
        void Show(std::initializer_list<const Ref<ui::Text>*> texts, T v,
                  fmt::format_string<Args...> form, Args&&... args);
        // A line of one value with a fixed number of places (`scale` = 10^places, at most
        // 100): `form` is exactly `prefix`, the value's "{:.Nf}" and `suffix`.
        void ShowFixed(std::initializer_list<const Ref<ui::Text>*> texts, float v,
                       double scale, std::string_view prefix, std::string_view suffix,
                       fmt::format_string<float&> form);
        double value = 0.0;
        bool valid = false;
        std::string line;
    };
    ShownLine coinsLine_, timerScoreLine_, timeLine_, distanceLine_, progressLine_, scoreLine_,
        moneyLine_;
    // The gear balance as last read, and the store and its change count then.
    const Store* moneyStore_ = nullptr;
    std::uint64_t moneyChanges_ = 0;
    int money_ = 0;
};

}  // namespace dw
