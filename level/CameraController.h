#pragma once
// Keeps the camera on the car (the object tagged "Player") at a fixed offset, and shakes
// it briefly when the car comes down hard.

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

    /// Peak displacement (m) and length (s) of the shake after a hard landing.
    float landingShake = 0.12f;
    float landingShakeTime = 0.3f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Shakes the camera about its follow position, fading out over `seconds` of game time.
    void Shake(float amplitude, float seconds);
    /// The displacement the shake adds now.
    Vec2 shakeOffset() const;

  private:
    void HookLandings();

    float shakeAmplitude_ = 0.f;
    float shakeLength_ = 0.f;
    float shakeLeft_ = 0.f;
    int landingListener_ = 0;
    Ref<SceneObject> hooked_;
};

}  // namespace dw
