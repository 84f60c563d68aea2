#pragma once
// Keeps the crash in view: in the frame the car is switched off (a roof crash), a still
// picture of it is left where it lay, body, roof and wheels at their last drawn poses,
// while the panels come up; it goes when the car comes back (a continue). It only draws:
// what a crash does to the run stays with the car and the level controller. Sits on the
// game controller and watches the level controller's car.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;

class CrashPose : public Behaviour {
  public:
    /// The still picture: one child a drawn part of the car, made at the first crash.
    Ref<SceneObject> wreck;

    void LateUpdate() override;
    bool showing() const;

  private:
    void Snapshot(const SceneObject& car);

    Ref<SceneObject> car_;
    bool carWasOn_ = false;
};

}  // namespace dw
