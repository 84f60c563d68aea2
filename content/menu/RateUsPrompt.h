#pragma once
// The rate-us prompt, the same in the menu and in every level: rate, later, close and the
// never-ask check box, bound to the RateUsController that owns it.

namespace dw {

class SceneObject;
class RateUsController;

/// Builds the hidden prompt under `parent` (a full-screen canvas or overlay) and hands its
/// panel and check mark to `rate` when there is one.
void BuildRateUsPrompt(SceneObject& parent, RateUsController* rate);

}  // namespace dw
