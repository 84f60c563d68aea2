#pragma once
// The "UserTrack" scene: the session's design laid as a level in the session's
// difficulty. Its runs go to the user track tables and quitting returns where the
// session says.

namespace dw {

class Scene;
struct GameAssets;
struct TrackSession;

/// `assets` and `session` must outlive the scene.
void BuildUserTrackScene(Scene& scene, const GameAssets& assets, TrackSession& session);

}  // namespace dw
