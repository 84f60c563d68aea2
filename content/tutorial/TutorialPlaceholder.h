#pragma once
// Stands in for the tutorial scene until it is built: a notice with a way back, and a
// return to the main menu after a few seconds.

namespace dw {

class Scene;

void BuildTutorialPlaceholder(Scene& scene);

}  // namespace dw
