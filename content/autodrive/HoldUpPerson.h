#pragma once
// The simplest player there is: Up held all the way, nothing else ever pressed.

#include "content/autodrive/PersonPace.h"

namespace dw {

class HoldUpPerson : public PersonMind {
  public:
    PersonKeys Decide(const PersonView&) override { return {.up = true}; }
};

}  // namespace dw
