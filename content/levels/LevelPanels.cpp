// The level's panels, each a dim backdrop whose first child is its window (the container
// the level controller reaches into by child index), and the rate-us prompt over them.

#include <functional>
#include <string>

#include "content/levels/LevelKit.h"
#include "content/menu/GhostToggle.h"
#include "content/menu/MenuKit.h"
#include "content/menu/RateUsPrompt.h"
#include "content/menu/SoundButtonLook.h"
#include "level/PanelFadeIn.h"
#include "level/CoinController.h"
#include "level/ControlsHint.h"
#include "level/LevelController.h"
#include "level/PauseKey.h"
#include "level/ScoreController.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "services/RateUsController.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;

void OnClick(ui::Button& button, LevelController& level,
             std::function<void(LevelController&)> act) {
    const Ref<LevelController> target(level);
    button.onClick.AddListener([target, act] {
        if (target) act(*target);
    });
}

// Window children at fixed indices; `Results` is a group of the panel's run texts.
struct Results {
    SceneObject& group;
    ui::Text& distance;
    ui::Text& score;
    ui::Text& gears;
};

Results MakeResults(SceneObject& window, const std::string& title, Color titleColor) {
    SceneObject& group = ui::MakeRectObject(window, "Results", At(0.f, 0.f, 640.f, 250.f));
    ui::Text& t = Label(group, "Title", title, 46.f, {{0.5f, 0.f}, {0.f, 22.f}, {600.f, 60.f}},
                        ui::TextAnchor::MiddleCenter, titleColor);
    t.SetBold(true);
    // The controllers rewrite these as the run goes; they start at the run's zeros.
    auto line = [&](const char* name, float y, const char* text) -> ui::Text& {
        return Label(group, name, text, 30.f, {{0.5f, 0.f}, {0.f, y}, {520.f, 40.f}});
    };
    return {group, line("Distance", 96.f, "Distance: 0 meters"), line("Score", 138.f, "Score: 0"),
            line("Gears", 180.f, "Gears: 0")};
}

SceneObject& Window(SceneObject& canvas, const std::string& name, float height) {
    SceneObject* window = nullptr;
    menu::MakePanelRoot(canvas, name, window, {{0.5f, 0.5f}, {0.f, 10.f}, {640.f, height}});
    return *window;
}

// The panels a crash brings up come in over a still picture of the crash.
void FadeIn(SceneObject& panel) {
    auto& fade = panel.AddComponent<PanelFadeIn>();
    fade.group = panel.AddComponent<ui::CanvasGroup>();
}

void GameOver(SceneObject& canvas, LevelBuild& b) {
    SceneObject& w = Window(canvas, "GameOverPanel", 400.f);
    const Results r = MakeResults(w, "ON THE ROOF!", Color::Hex(0xc2304f));
    b.score.gameOverDistanceText = r.distance;
    b.score.gameOverFinalScoreText = r.score;
    b.coins.GameOverCoinsText = r.gears;
    OnClick(menu::TextButton(w, "Retry", "RETRY", "green", At(60.f, 268.f, 250.f, 96.f), 34.f),
            b.level, [](LevelController& l) { l.Retry(); });
    OnClick(menu::TextButton(w, "Quit", "MENU", "blue", At(330.f, 268.f, 250.f, 96.f), 34.f),
            b.level, [](LevelController& l) { l.Quit(); });
    FadeIn(*w.parent());
    b.level.gameOverPanel = w.parent();
}

void MapFinish(SceneObject& canvas, LevelBuild& b) {
    SceneObject& w = Window(canvas, "MapFinishPanel", 500.f);
    const Results r = MakeResults(w, "FINISH!", Color::Hex(0x3c8d4a));
    b.score.mapFinishedDistanceText = r.distance;
    b.score.mapFinishedFinalScoreText = r.score;
    b.coins.MapFinishedCoinsText = r.gears;
    // What a daily challenge paid out; maps leave it blank.
    SceneObject& won = ui::MakeRectObject(w, "Won", At(60.f, 226.f, 520.f, 40.f));
    Label(won, "GearsWon", "", 26.f, At(0.f, 0.f, 260.f, 40.f));
    Label(won, "OilWon", "", 26.f, At(260.f, 0.f, 260.f, 40.f));
    OnClick(menu::TextButton(w, "Retry", "AGAIN", "orange", At(60.f, 378.f, 250.f, 96.f), 34.f),
            b.level, [](LevelController& l) { l.Retry(); });
    OnClick(menu::TextButton(w, "Quit", "MENU", "green", At(330.f, 378.f, 250.f, 96.f), 34.f),
            b.level, [](LevelController& l) { l.Quit(); });
    // The rest of the breakdown, and the mark of a run above the stored best.
    b.score.mapFinishedBreakdownText =
        Label(w, "Breakdown", "", 26.f, At(40.f, 270.f, 560.f, 40.f), ui::TextAnchor::MiddleCenter,
              menu::kInkSoft);
    ui::Text& best = Label(w, "NewBest", "New best!", 34.f, At(170.f, 316.f, 300.f, 50.f),
                           ui::TextAnchor::MiddleCenter, menu::kGold);
    best.SetBold(true);
    best.gameObject().SetActive(false);
    b.score.mapFinishedNewBest = best.gameObject();
    b.level.mapFinishPanel = w.parent();
}

void ContinueOffer(SceneObject& canvas, LevelBuild& b) {
    SceneObject& w = Window(canvas, "WatchAdPanel", 330.f);
    SceneObject& offer = ui::MakeRectObject(w, "Offer", At(0.f, 0.f, 640.f, 190.f));
    Label(offer, "Title", "KEEP GOING?", 46.f, {{0.5f, 0.f}, {0.f, 22.f}, {600.f, 60.f}})
        .SetBold(true);
    Label(offer, "Text", "Carry on from the last checkpoint.", 30.f,
          {{0.5f, 0.f}, {0.f, 96.f}, {560.f, 60.f}}, ui::TextAnchor::MiddleCenter, menu::kInkSoft);
    OnClick(menu::TextButton(w, "Skip", "NO THANKS", "red", At(60.f, 196.f, 250.f, 90.f), 30.f),
            b.level, [](LevelController& l) { l.Skip(); });
    ui::Button& watch =
        menu::TextButton(w, "WatchAd", "   WATCH", "purple", At(330.f, 196.f, 250.f, 90.f), 30.f);
    menu::Picture(watch.gameObject(), "Icon", "icon/video", At(20.f, 14.f, 56.f, 56.f));
    OnClick(watch, b.level, [](LevelController& l) { l.AdWatchAndRetry(); });
    // The price element: its first child is the caption that shows the price.
    ui::Button& pay =
        menu::TextButton(w, "PayGears", "100", "green", At(330.f, 196.f, 250.f, 90.f), 34.f);
    menu::Picture(pay.gameObject(), "Gear", "gear_icon", At(22.f, 12.f, 60.f, 60.f));
    OnClick(pay, b.level, [](LevelController& l) { l.AdWatchAndRetry(); });
    FadeIn(*w.parent());
    b.level.watchAdPanel = w.parent();
}

void Pause(SceneObject& canvas, LevelBuild& b) {
    SceneObject& w = Window(canvas, "PausePanel", 570.f);
    SceneObject& panel = *w.parent();
    // Below the window, where the HUD names them in a run's first seconds, so the two
    // lines coincide instead of one showing through the dimmed HUD under the other.
    ui::Text& line = MakeControlsHintLine(panel);
    panel.AddComponent<ControlsHint>().text = line;
    Label(w, "Title", "PAUSED", 46.f, {{0.5f, 0.f}, {0.f, 22.f}, {600.f, 60.f}}).SetBold(true);
    const Ref<SceneObject> self(panel);
    OnClick(menu::TextButton(w, "Resume", "RESUME", "green", At(170.f, 100.f, 300.f, 92.f), 34.f),
            b.level, [self](LevelController& l) { l.Resume(self.get()); });
    OnClick(menu::TextButton(w, "Retry", "RETRY", "orange", At(60.f, 210.f, 250.f, 88.f), 30.f),
            b.level, [](LevelController& l) { l.Retry(); });
    OnClick(menu::TextButton(w, "Quit", "MENU", "blue", At(330.f, 210.f, 250.f, 88.f), 30.f),
            b.level, [](LevelController& l) { l.Quit(); });
    ui::Button& sound = menu::IconButton(w, "Sound", "sound_on", At(110.f, 330.f, 96.f, 96.f));
    sound.gameObject().AddComponent<SoundButtonLook>();
    OnClick(sound, b.level, [](LevelController& l) { l.MusicOnOff(); });
    // Lifts a car stuck on its side by a metre; it drops back when the game resumes.
    OnClick(menu::TextButton(w, "LiftCar", "LIFT CAR", "teal", At(250.f, 334.f, 280.f, 88.f), 30.f),
            b.level, [](LevelController& l) { l.ResetCarPosition(); });
    BuildGhostToggle(w, b.scene.engine(), At(200.f, 440.f, 150.f, 64.f),
                     At(370.f, 440.f, 64.f, 64.f));
    if (b.hud) {
        ui::Button& pause = menu::IconButton(*b.hud, "PauseButton", "pause",
                                             {{1.f, 0.f}, {-20.f, 14.f}, {72.f, 72.f}});
        pause.navigable = false;  // Escape, P and Start are its keys
        OnClick(pause, b.level, [self](LevelController& l) { l.Pause(self.get()); });
    }
}

void RateUs(SceneObject& canvas, LevelBuild& b) {
    BuildRateUsPrompt(canvas, b.gameController.GetComponent<RateUsController>());
}

}  // namespace

void BuildPanels(LevelBuild& b) {
    ui::Canvas& panels = ui::MakeCanvas(b.scene, "Canvas Panels", 20, true);
    // A panel's window and the key hint above it take the window's height at the fitted
    // size: a larger interface scale grows them by about 5 % before they meet the edges.
    panels.smallestArea = {1220.f, 686.f};
    SceneObject& canvas = panels.gameObject();
    Pause(canvas, b);
    GameOver(canvas, b);
    ContinueOffer(canvas, b);
    MapFinish(canvas, b);
    RateUs(canvas, b);

    auto& key = canvas.AddComponent<PauseKey>();
    auto button = [&](SceneObject* o) {
        return o ? Ref<ui::Button>(o->GetComponent<ui::Button>()) : Ref<ui::Button>();
    };
    if (b.hud) key.pauseButton = button(b.hud->Find("PauseButton"));
    key.pausePanel = canvas.Find("PausePanel");
    key.resumeButton = button(canvas.Find("PausePanel/Window/Resume"));
    for (const char* other : {"GameOverPanel", "WatchAdPanel", "MapFinishPanel", "rateUsPanel"})
        key.otherPanels.push_back(canvas.Find(other));
    // The panel opens with its first choice focused for the keyboard and pads.
    if (auto resume = key.resumeButton) resume->focusFirst = true;
}

}  // namespace dw
