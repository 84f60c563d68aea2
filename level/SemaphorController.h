#pragma once
// On the start lights: the lights' animation calls Beep at its marked moments and Go at
// the end, which releases the car and the run's clock and starts the level music.

#include "platform/core/Behaviour.h"

namespace dw {

class SemaphorController : public Behaviour {
  public:
    void Beep(int soundIndex);
    void Go();
};

}  // namespace dw
