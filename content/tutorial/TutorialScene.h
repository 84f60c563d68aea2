#pragma once
// The tutorial, "MapTutorial": a short, gentle track in the green hills with two hint
// boards showing the chosen controls, and the driver's licence form at its flag.

namespace dw {

class Scene;
struct GameAssets;

/// `assets` must outlive the scene.
void BuildTutorialScene(Scene& scene, const GameAssets& assets);

}  // namespace dw
