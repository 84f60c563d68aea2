#pragma once
// The tutorial's hint boards: when the scene starts, the two boards tagged "JoyDraw"
// show pictures of the control scheme the player chose (the joystick at scale 0.2, or
// the two button pictures at scale 0.1); RetryTutorial starts the tutorial over.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

namespace dw {

class SceneObject;

class TutorialController : public Behaviour {
  public:
    /// The hint boards, found at start in the engine's order; the first two are used.
    std::vector<Ref<SceneObject>> joy;
    /// Authored: pictures of the on-screen buttons (elements 0 and 1) and of the
    /// joystick (element 0).
    std::vector<Sprite> btnS;
    std::vector<Sprite> joyS;

    void Start() override;

    /// Reloads the tutorial scene by its name. For a control of the tutorial.
    void RetryTutorial();
};

}  // namespace dw
