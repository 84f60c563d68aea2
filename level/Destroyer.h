#pragma once
// A breakable object: the car bursts it into an effect.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectTemplate.h"

namespace dw {

class Destroyer : public Behaviour {
  public:
    ObjectTemplate VFXTemplate;

    void OnTriggerEnter2D(Collider2D& other) override;
    /// The effect at this object's position, then the object goes.
    void Die();
};

}  // namespace dw
