/*
 * Replaces this object with an effect when a collider whose own object has the player tag enters
 * its trigger; parents are not searched.
 */
#include "level/Destroyer.h"

#include "level/LevelTags.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"

namespace dw {

void Destroyer::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().tag == tags::kPlayer) Die();
}

void Destroyer::Die() {
    if (VFXTemplate) engine().Instantiate(VFXTemplate, gameObject().position());
    engine().Destroy(&gameObject());
}

}  // namespace dw
