#pragma once
// A stand-in for the tutorial scene in tests that only need a way in and out: a notice
// with a way back, and a return to the main menu after a few seconds.

namespace dw {

class Scene;

void BuildTutorialPlaceholder(Scene& scene);

}  // namespace dw
