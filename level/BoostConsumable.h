#pragma once
// A boost pickup: the car's boost bar rises by `boostValue` and the pickup goes.

#include "platform/core/Behaviour.h"

namespace dw {

class BoostConsumable : public Behaviour {
  public:
    int boostValue = 0;

    void OnTriggerEnter2D(Collider2D& other) override;
    /// Removes the pickup 0.2 s of game time later.
    void DestroySequence();
};

}  // namespace dw
