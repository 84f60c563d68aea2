#pragma once
// The bottom of a pit the track leaps over: a car that falls in is out of the run, as if
// it had landed on its roof (the game-over decision of the level; no roof flip counted).

#include "platform/core/Behaviour.h"

namespace dw {

class FallZone : public Behaviour {
  public:
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace dw
