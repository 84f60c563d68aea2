#pragma once
// The rate-us prompt. Only the milestone calls a level makes are here so far; the menu's
// side of the prompt fills in the rest.

#include "platform/core/Behaviour.h"

namespace dw {

class RateUsController : public Behaviour {
  public:
    /// A map was finished.
    void Open();
    /// A challenge was finished.
    void OpenChallange();
};

}  // namespace dw
