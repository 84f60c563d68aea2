#pragma once
// The parts every level scene is made of, for the map builder and for other level-like
// scenes: the game-controller object with its controllers, the HUD, the panels, the start
// lights and the camera with its parallax rows. Each part wires itself into the
// controllers it serves.

#include "platform/core/Vec.h"

namespace dw {

struct GameAssets;
class Scene;
class SceneObject;
class LevelController;
class ScoreController;
class CoinController;
namespace ui {
class Text;
}

/// What the parts of one level share while the scene is built.
struct LevelBuild {
    Scene& scene;
    const GameAssets& assets;
    /// The object tagged "GameController" and its controllers.
    SceneObject& gameController;
    LevelController& level;
    ScoreController& score;
    CoinController& coins;
    /// The HUD canvas's object, once BuildHud has made it.
    SceneObject* hud = nullptr;
};

/// The game-controller object (at x = 0, the zero of the distance scale) with the level,
/// score, coin, checkpoint, rate-us, debug and control-scheme controllers. The caller
/// keeps the returned build for the other parts.
LevelBuild MakeLevelBuild(Scene& scene, const GameAssets& assets);

/// The HUD canvas "Canvas HUD": balance, progress bar, run texts, boost bar, both
/// control schemes, jump and boost, the checkpoint banner, the pause control and the
/// debug console. `progressColor` fills the progress bar.
void BuildHud(LevelBuild& b, Color progressColor);

/// The line naming the controls of the keyboard or pad in use, bottom centre between the
/// tilt buttons and the pedals. The HUD and the pause panel each make one in the same
/// place, so the paused line covers the HUD's exactly.
ui::Text& MakeControlsHintLine(SceneObject& parent);

/// The pause, game-over, continue-offer and map-finish panels and the rate-us prompt, on
/// the canvas "Canvas Panels", bound to the level controller; and the HUD's pause control
/// when the HUD is built.
void BuildPanels(LevelBuild& b);

/// The start-light post with its foot at `foot`: three lamps lit at 0.6 s, 1.2 s and
/// 1.8 s of game time with their beeps, and the release of the run at 1.8 s.
void BuildStartLights(LevelBuild& b, Vec2 foot);

/// The camera tagged "MainCamera" at `at` (z −10) that follows the car `offset` ahead of
/// it, under world `world`'s sky, with the three hill rows of that world scrolling behind.
void BuildCamera(LevelBuild& b, int world, Vec2 at, Vec2 offset);

}  // namespace dw
