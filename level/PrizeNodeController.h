#pragma once
// A prize node on the track: a one-time reward of gears and oil paid straight into the
// stored balances; a node that is no pickup ends the level.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

namespace ui {
class Text;
}

class PrizeNodeController : public Behaviour {
  public:
    int gears = 0;
    int oil = 0;
    /// A pickup node is removed on contact.
    bool isDestroyable = false;
    /// A pickup along the way; when false, reaching the node finishes the level.
    bool isTrigger = false;
    /// The HUD gear balance (the text on the object tagged "HUDMoneyText").
    Ref<ui::Text> moneyText;

    void Awake() override;

    /// Adds the node's gears and oil to the stored balances and saves them.
    void AddResources();
};

}  // namespace dw
