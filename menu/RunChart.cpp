/*
 * Draws recent run scores as bars and redraws them when the chosen map or difficulty changes.
 * Refresh does all the reading and drawing and records the map and difficulty it used; Update
 * compares those with the store each frame and calls Refresh on a difference. Without
 * forSelectedMap, Update does nothing, so the chart changes only on enabling or an explicit
 * Refresh.
 */
#include "menu/RunChart.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "state/Keys.h"
#include "state/RunTables.h"

namespace dw {

void RunChart::OnEnable() {
    map_ = -1;
    Refresh();
}

void RunChart::Update() {
    if (!forSelectedMap) return;
    const Store& store = engine().store();
    const int map = store.GetInt(keys::kCurrentSelectedMap) + 1;
    // Anything but "hard" counts as easy, exactly as in Refresh. If the two differed, an unset
    // mode would never match and the tables would be read every frame.
    const std::string difficulty = store.GetString(keys::kDifficultyMode) == "hard" ? "hard" : "easy";
    if (map != map_ || difficulty != difficulty_) Refresh();
}

void RunChart::Refresh() {
    const Store& store = engine().store();
    map_ = store.GetInt(keys::kCurrentSelectedMap) + 1;
    difficulty_ = store.GetString(keys::kDifficultyMode) == "hard" ? "hard" : "easy";
    RunTables tables(engine().store().database());
    const int count = static_cast<int>(bars.size());
    const auto history = forSelectedMap
                             ? tables.History(std::to_string(map_), count)
                             : tables.History(std::nullopt, count);
    // Starting at 1 keeps the division below valid when there are no runs or no score is above 0.
    int top = 1;
    for (const HistoryRow& h : history) top = std::max(top, h.score);
    for (int i = 0; i < count; ++i) {
        ui::Image* bar = bars[i].get();
        if (!bar) continue;
        // Lines the runs up with the right end. With 10 bars and 4 runs, bar 6 shows row 0 and bar
        // 9 row 3, while bars 0 to 5 get a negative row and are hidden.
        const int row = i - (count - static_cast<int>(history.size()));
        if (row < 0) {
            bar->gameObject().SetActive(false);
            continue;
        }
        const HistoryRow& h = history[row];
        bar->gameObject().SetActive(true);
        // The top score fills chartHeight: with a top of 200 and a height of 80, a score of 50
        // gives 20. Scores of 0 or less still get 3, so the run stays visible.
        const float height = std::max(3.f, chartHeight * std::max(0, h.score) / float(top));
        auto* rect = bar->gameObject().GetComponent<ui::UiRect>();
        rect->sizeDelta.y = height;
        bar->color = h.finished ? Color{0.3f, 0.72f, 0.35f, 1.f} : Color{0.95f, 0.55f, 0.2f, 1.f};
    }
    if (caption)
        caption->SetText(history.empty() ? std::string("No runs yet")
                         : forSelectedMap ? fmt::format("Last {} runs", history.size())
                                          : fmt::format("Score per run, last {}", history.size()));
    if (!forSelectedMap) return;
    const auto best = tables.Best(std::to_string(map_), difficulty_);
    if (bestLine)
        bestLine->SetText(best ? fmt::format("Best {}  \u00b7  {:.1f} s", best->score, best->time)
                               : std::string("No finished run yet"));
    // The test of best comes first because there may be no best run to take a fingerprint from.
    if (watchButton) watchButton->interactable = best && best->fingerprint == buildFingerprint;
}

}  // namespace dw
