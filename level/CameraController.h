#pragma once
// Keeps the camera on the car (the object tagged "Player") at a fixed offset.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Vec.h"

namespace dw {

class SceneObject;

class CameraController : public Behaviour {
  public:
    Ref<SceneObject> player;
    /// Camera position relative to the car; (0, 0) becomes (2.2, 1.1) at start.
    Vec2 offset;
    /// Horizontal tolerance of the follow test; 0 becomes 0.5 at start.
    float deadZone = 0.f;

    void Start() override;
    void Update() override;
};

}  // namespace dw
