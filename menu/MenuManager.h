#pragma once
// The main menu's controller. So far only what the advertising service reaches: the
// menu publishes itself, hides the banner at start, and plays a daily mini-game.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;

class MenuManager : public Behaviour {
  public:
    /// The live menu controller; set at every menu start, empty once the menu is gone.
    static Ref<MenuManager> _instance;

    /// The offer to watch an advertisement for one more mini-game play.
    Ref<SceneObject> watchAdPanel;
    /// The mini-game last asked for.
    int currentMiniGame = 0;

    void Start() override;
    void OnDestroy() override;

    /// Counts a play of mini-game `i` and loads "Daily<i>" (1 to 5); out of free plays
    /// it shows `watchAdPanel` instead.
    void PlayMiniGame(int i);
};

}  // namespace dw
