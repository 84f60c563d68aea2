#pragma once
// The five daily challenge scenes, "Daily1" to "Daily5": tyres, platforms, ice, spinners
// and the moon's low gravity. `assets` must outlive each scene.

namespace dw {

class Scene;
struct GameAssets;

/// "Daily1": bouncing over half-buried tyres and ploughing through loose ones.
void BuildTyreChallenge(Scene& scene, const GameAssets& assets);
/// "Daily2": leaps between platforms over a canyon, one of them gliding.
void BuildPlatformChallenge(Scene& scene, const GameAssets& assets);
/// "Daily3": hills of ice where only momentum and the boost carry the car up.
void BuildIceChallenge(Scene& scene, const GameAssets& assets);
/// "Daily4": turning planks over pits, crossed at the right moment.
void BuildSpinnerChallenge(Scene& scene, const GameAssets& assets);
/// "Daily5": long floating jumps between craters under the moon's pull.
void BuildMoonChallenge(Scene& scene, const GameAssets& assets);

}  // namespace dw
