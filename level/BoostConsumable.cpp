/*
 * Gives boostValue to the car of a touching object tagged as the player, then destroys the pickup,
 * even when that object has no CarController.
 */
#include "level/BoostConsumable.h"

#include "level/CarController.h"
#include "level/LevelTags.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"

namespace dw {

void BoostConsumable::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().tag != tags::kPlayer) return;
    if (auto* car = other.gameObject().GetComponent<CarController>()) car->AddBoost(boostValue);
    engine().Destroy(&gameObject());
}

void BoostConsumable::DestroySequence() {
    engine().Destroy(&gameObject(), 0.2f);
}

}  // namespace dw
