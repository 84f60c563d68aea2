#pragma once

#include "content/menu/MenuSections.h"

namespace dw {

struct TrackSession;

/// The "My tracks" pages in the map chooser's `window` and the button on `chooser` (the
/// world chooser) that opens them; playing a track fills `session`, which must outlive
/// the scene.
void BuildMyTracks(MenuBuild& b, SceneObject& window, SceneObject& chooser, TrackSession& session);

}  // namespace dw
