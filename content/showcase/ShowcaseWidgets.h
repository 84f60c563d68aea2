#pragma once
// The interface strip of the showcase: one of each widget in the game's looks.

namespace dw {

class Scene;

/// A canvas with a row of widgets in the band between the worlds and the cars.
void AddShowcaseWidgets(Scene& scene);

}  // namespace dw
