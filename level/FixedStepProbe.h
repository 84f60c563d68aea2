#pragma once
// Calls a function in every physics step, after the level's own behaviours (it is made
// last): a run recorder reads the car's pose there, once per step.

#include <functional>

#include "platform/core/Behaviour.h"

namespace dw {

class FixedStepProbe : public Behaviour {
  public:
    std::function<void()> onStep;
    void FixedUpdate() override {
        if (onStep) onStep();
    }
};

}  // namespace dw
