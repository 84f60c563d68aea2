/*
 * Remembers the sector that entered the pointer last, which SpinnerWheelController::PayPrize
 * reads, and displays its name.
 */
#include "rewards/PointerController.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Text.h"

namespace dw {

void PointerController::OnTriggerEnter2D(Collider2D& other) {
    currentCollider = Ref<Collider2D>(&other);
    if (PrizeTitle) PrizeTitle->SetText(other.gameObject().name);
}

}  // namespace dw
