#pragma once
// Removes a one-shot effect's object once its particle effect has finished.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class ParticleEffect;

class ParticleSelfDestroy : public Behaviour {
  public:
    Ref<ParticleEffect> _particleSystem;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace dw
