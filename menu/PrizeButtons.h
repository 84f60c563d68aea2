#pragma once
// A menu button that grants a fixed amount of gears and oil at every click. The balances
// change in memory only; the next save makes them durable.

#include "platform/core/Behaviour.h"

namespace dw {

class PrizeButtons : public Behaviour {
  public:
    // Authored: the prize of the button.
    int gearAmmount = 0;
    int oilAmmount = 0;

    /// Hooks AddGears to the click of the button on this object.
    void Start() override;
    void AddGears();
};

}  // namespace dw
