/*
 * Looks the effect up once, then polls it every late update and destroys the whole object, not
 * just this component.
 */
#include "level/ParticleSelfDestroy.h"

#include "platform/core/Engine.h"
#include "platform/render/ParticleEffect.h"

namespace dw {

void ParticleSelfDestroy::Awake() {
    _particleSystem = GetComponent<ParticleEffect>();
}

void ParticleSelfDestroy::LateUpdate() {
    if (_particleSystem && _particleSystem->isStopped()) engine().Destroy(&gameObject());
}

}  // namespace dw
