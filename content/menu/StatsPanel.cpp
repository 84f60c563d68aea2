// Statistics: the six lifetime figures and the eight maps' high scores in the current
// difficulty.

#include <string>

#include "content/menu/MenuKit.h"
#include "content/menu/MenuSections.h"
#include "content/menu/RunChartView.h"
#include "menu/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;

// A caption on the left of a row and the value the menu fills on its right.
ui::Text& Row(SceneObject& column, const std::string& name, const std::string& caption, int row,
              float width) {
    // Rows start at 52, below the 44-high heading, and step by 50, so each 46-high stripe leaves a
    // gap of 4. Row 5 runs from 302 to 348.
    const float y = 52.f + row * 50.f;
    // Even rows get a faint tint and odd rows a fully transparent one. The odd stripe is still
    // created because it is the parent of both labels and is looked up by name later.
    ui::Image& stripe = ui::MakeImage(column, name + "Row", At(0.f, y, width, 46.f),
                                      {"", Color{0.f, 0.f, 0.f, row % 2 ? 0.f : 0.05f}, false});
    stripe.raycastTarget = false;
    Label(stripe.gameObject(), "Caption", caption, 26.f, At(14.f, 0.f, width * 0.62f, 46.f),
          ui::TextAnchor::MiddleLeft, menu::kInkSoft)
        .SetWordWrap(false);
    // With a width of 460 this box runs from 170 to 446, ending 14 short of the right edge as the
    // caption starts 14 from the left. The two boxes overlap between 170 and about 299; only their
    // opposite alignment keeps the texts apart, so captions must stay short.
    ui::Text& value =
        Label(stripe.gameObject(), name, "0", 28.f,
              At(width * 0.4f - 14.f, 0.f, width * 0.6f, 46.f), ui::TextAnchor::MiddleRight);
    value.SetBold(true);
    return value;
}

}  // namespace

// Builds the panel and hands each value text to its MenuManager field; a value reads "0" until
// something sets it through that field.
void BuildStats(MenuBuild& b) {
    SceneObject* window = nullptr;
    SceneObject& panel = menu::MakePanelRoot(b.canvas, "statsPanel", window);
    menu::WindowTitle(*window, "Statistics");

    SceneObject& life = ui::MakeRectObject(*window, "Lifetime", At(50.f, 80.f, 460.f, 420.f));
    Label(life, "Heading", "On the road", 30.f, At(0.f, 0.f, 460.f, 44.f),
          ui::TextAnchor::MiddleLeft)
        .SetBold(true);
    MenuManager& m = b.menu;
    m.totalDistance = Row(life, "totalDistance", "Distance driven (m)", 0, 460.f);
    m.totalScore = Row(life, "totalScore", "Total score", 1, 460.f);
    m.totalTime = Row(life, "totalTime", "Time at the wheel", 2, 460.f);
    m.totalMoney = Row(life, "totalMoney", "Gears collected", 3, 460.f);
    m.totalFlipsOnRoof = Row(life, "totalFlipsOnRoof", "Landed on the roof", 4, 460.f);
    m.tripArroundTheWorld = Row(life, "tripArroundTheWorld", "Trips around Earth", 5, 460.f);

    SceneObject& best = ui::MakeRectObject(*window, "HighScores", At(550.f, 80.f, 460.f, 460.f));
    Label(best, "Heading", "Best scores", 30.f, At(0.f, 0.f, 460.f, 44.f),
          ui::TextAnchor::MiddleLeft)
        .SetBold(true);
    // Pointers to the menu's own fields let one loop fill them. The order matters: map n goes to
    // entry n - 1.
    Ref<ui::Text>* texts[8] = {&m.map1HighScore, &m.map2HighScore, &m.map3HighScore,
                               &m.map4HighScore, &m.map5HighScore, &m.map6HighScore,
                               &m.map7HighScore, &m.map8HighScore};
    for (int n = 1; n <= 8; ++n)
        *texts[n - 1] = Row(best, "map" + std::to_string(n) + "HighScore",
                            "Map " + std::to_string(n), n - 1, 460.f);
    // Depends on Row naming the stripe after the value plus "Row", such as "map3HighScoreRow". The
    // result is used without a null test, so both names must change together.
    for (int n = 1; n <= 8; ++n) {
        // Rows of the high-score column are tighter: eight of them.
        SceneObject* row = best.Find("map" + std::to_string(n) + "HighScoreRow");
        // Replaces the position Row gave: the eighth stripe now starts at 386 and ends at 432,
        // where the usual step would end it at 448.
        row->GetComponent<ui::UiRect>()->anchoredPosition = {0.f, 50.f + (n - 1) * 48.f};
    }

    // Score per run over every map, the newest on the right.
    BuildRunChart(*window, "ScoreChart", At(50.f, 440.f, 460.f, 96.f), 40, false);

    menu::CloseButton(*window);
    // The handler looks up statsPanel when clicked, so the field may be assigned after this.
    menu::OnClick(*window->Find("Back")->GetComponent<ui::Button>(), b.menu,
                  [](MenuManager& mm) { mm.OnClickBack2(mm.statsPanel.get()); });
    m.statsPanel = panel;
}

}  // namespace dw
