#pragma once
// The track editor scene: the session's design as a side-view profile that scrolls and
// zooms, the chosen section's inspector, the design's world, gravity and grip, undo and
// redo, test drives, saving into tracks/ and the check's verdict.

namespace dw {

class Scene;
struct GameAssets;
struct TrackSession;

/// Opens on the session's editor (a starter track when it has none). `session` must
/// outlive the scene.
void BuildTrackEditorScene(Scene& scene, const GameAssets& assets, TrackSession& session);

/// Bars across the profile.
inline constexpr int kProfileBars = 240;

}  // namespace dw
