#pragma once
// The main menu scene (build index 0): the menu controller with its rate-us prompt, the
// sound controller, the advertising service, the notification scheduler's object, and
// the home screen with every panel the menu switches.

namespace dw {

class Scene;
struct GameAssets;
struct TrackSession;

/// `assets` (the sounds of the sound controller) and `tracks` (the player's own track
/// to play, for the map chooser's "My tracks" page, left out when none) must outlive the
/// scene.
void BuildMainMenu(Scene& scene, const GameAssets& assets, TrackSession* tracks = nullptr);

/// Gear prices of cars 1 to 8 and maps 1 to 7.
inline constexpr int kCarPrices[8] = {1500, 3000, 5000, 8000, 12000, 18000, 26000, 40000};
inline constexpr int kMapPrices[7] = {1000, 2500, 4000, 6500, 9000, 13000, 20000};

}  // namespace dw
