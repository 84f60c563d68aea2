#pragma once
// The "Showcase" scene: every car, track object, reward picture and world (sky, three
// hill rows and textured ground) and one of each interface widget on one screen, with
// running wheel dust and start lights, to look the game's art and the renderer over in
// one screenshot.

#include "platform/core/SceneTable.h"

namespace dw {

class ArtLibrary;

inline constexpr char kShowcaseScene[] = "Showcase";

/// Appends the "Showcase" scene; `art` must outlive the table.
void RegisterShowcase(SceneTable& table, const ArtLibrary& art);

}  // namespace dw
