#pragma once
// The spine of a level scene: places the car, owns the panels and the time scale that
// freezes the level behind them, decides between the continue offer and game over after
// a crash, finishes the map and serves the panels' controls.

#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/render/Sprite.h"

namespace dw {

class SceneObject;
namespace ui {
class Text;
}

class LevelController : public Behaviour {
  public:
    /// The controller of the running level; empty once that level is unloaded.
    static Ref<LevelController> _instance;

    // Authored panels; each has one container as its first child.
    Ref<SceneObject> gameOverPanel;
    Ref<SceneObject> mapFinishPanel;
    Ref<SceneObject> watchAdPanel;
    /// One car per stored "CarIndex"; each is tagged "Player" and carries CarController.
    std::vector<ObjectTemplate> playerCarTemplates;
    /// One small picture per car, same indexing: the progress bar's handle.
    std::vector<Sprite> miniCars;
    Ref<SceneObject> player;
    Ref<SceneObject> startPosition;
    Ref<SceneObject> gameController;
    /// A rewarded advertisement is ready: the continue offer is paid by watching it.
    bool watchable = false;
    /// Gears the next paid continue costs.
    int price = 100;
    int currentGears = 0;
    int currentOil = 0;
    Ref<ui::Text> moneyText;
    bool isTutorial = false;
    bool isChallange = false;
    bool isEasy = false;
    /// 0..templates-1 forces that car; any other value uses the stored car index.
    int debugChooseCar = -1;
    /// A player's own track: it wins no toolbox, and its runs are credited through
    /// `creditUserTrack` (score, finished) instead of the map high scores.
    bool isUserTrack = false;
    std::function<void(float, bool)> creditUserTrack;
    /// The scene quitting returns to: the menu, or the editor a test drive came from.
    int quitScene = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Closing the game while the map-finish panel is up credits the run as Quit would.
    void OnApplicationQuit() override;

    // Called by the car, its contacts and the advertising service.
    void ShowGameOverPanel();
    void ShowMapFinishPanel();
    void ReturnToLastCheckPoint();
    void Skip();

    // Bound to the level's controls.
    void Pause(SceneObject* panel);
    void Resume(SceneObject* panel);
    void Retry();
    void Quit();
    void OnBack();
    void AdWatchAndRetry();
    void MusicOnOff();
    void ResetCarPosition();
    void OnReset();
    void SetWatchable(bool w);
    void ClickAudioButton();

    /// Moves the car to the start; outside challenges and the tutorial also logs the car
    /// index and shows the car's picture on the progress bar.
    void OnStart();
    /// Awards a random toolbox into the first free stored slot of the two.
    void LevelIsFinished();

  private:
    /// Takes the advertising rewards meant for the running level, whichever that is when
    /// they are delivered.
    void ReceiveAdRewards();
    // Lifetime statistics, then the map's high score or the user track's run; at most once
    // per run.
    void CreditRun();
    bool finishedRun_ = false;
    bool runCredited_ = false;
};

}  // namespace dw
