#pragma once
// Moves its kinematic body to and fro: from where it starts out along `travel` and back,
// easing at both ends, one round trip every `period` seconds of game time. The body is
// moved through the space between, so it carries what stands on it.

#include "platform/core/Behaviour.h"
#include "platform/core/Vec.h"

namespace dw {

class PlankGlider : public Behaviour {
  public:
    Vec2 travel{4.f, 0.f};
    float period = 4.f;

    void Start() override;
    void FixedUpdate() override;

  private:
    Vec2 origin_{};
    double elapsed_ = 0.0;
};

}  // namespace dw
