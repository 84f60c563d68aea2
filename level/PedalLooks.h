#pragma once
// The on-screen pedals, tilt arrows, jump and boost buttons show pressed while the
// keyboard or a pad drives what they drive, so a player sees the same car controls
// whichever way they play.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

namespace ui {
class Selectable;
}

class PedalLooks : public Behaviour {
  public:
    Ref<ui::Selectable> gas, reverse, tiltBack, tiltForward, jump, boost;

    void Update() override;
};

}  // namespace dw
