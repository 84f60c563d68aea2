#pragma once
// The parts of the main menu scene, each laid out by its own builder. They run in this
// order, which is also the drawing order: the home screen, the panels over it, the
// balance bar over the panels, the modal toolbox panels over the bar, and the overlay
// canvas (notices, prompt, loading) on top.

namespace dw {

class Scene;
class SceneObject;
class MenuManager;
class MenuController;
struct GameAssets;
struct TrackSession;

struct MenuBuild {
    Scene& scene;
    MenuManager& menu;
    MenuController& sidePanels;
    /// The main canvas and the overlay canvas drawn above it.
    SceneObject& canvas;
    SceneObject& overlay;
    /// The player's own track in play; none in menus built without one.
    TrackSession* tracks = nullptr;
    /// The game's pictures and car shapes (the garage's handling bars); none in menus
    /// built without them.
    const GameAssets* assets = nullptr;
};

/// Backdrop, car stage, map card with the difficulty switch, launch control, the side
/// toggles and the empty homes of the toolbox slots and the daily challenge.
void BuildHome(MenuBuild& b);
/// `vehiclesPanel`: the two car packs with prices, locked looks and buy controls.
void BuildGarage(MenuBuild& b);
/// `mapsPanel`: the world chooser, world 0's list of all maps and the four world panels.
void BuildMaps(MenuBuild& b);
/// `statsPanel`: lifetime statistics and the high scores of the current difficulty.
void BuildStats(MenuBuild& b);
/// `settingsPanel` and the driver's licence card.
void BuildSettings(MenuBuild& b);
/// `controlsPanel`: the driving actions' keys and pad buttons, rebound there; the settings
/// open it and its close control goes back to them. Returns the panel.
SceneObject& BuildControls(MenuBuild& b);
/// `oilShopPanel`, `shopPanel` with the free prizes, and `upgradesPanel`, the workshop of
/// the chosen car.
void BuildShops(MenuBuild& b);
/// The panels of the rewards: `day7Panel`, `daylySpin` and the fortune wheel.
void BuildRewardHomes(MenuBuild& b);
/// The rewards' content in their panels and the toolbox slots, once the balance texts
/// they update exist; the toolbox panels open in "RewardOverlay", over the top bar.
void FillRewardHomes(MenuBuild& b);
/// The daily challenge cards in the home screen's challenge home, the bonus challenge,
/// the free plays line and the watch-an-advertisement offer (`watchAdPanel`).
void BuildDailyChallenge(MenuBuild& b);
/// The balances and the buttons of the top bar; after the reward panels, for the panels
/// it opens close the fortune wheel.
void BuildTopBar(MenuBuild& b);
/// The "not enough gears" notice, the rate-us prompt and the loading screen.
void BuildOverlays(MenuBuild& b);

}  // namespace dw
