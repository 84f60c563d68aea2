#pragma once
// The challenge card's line about plays: how many of the three free plays are left
// since the last switch, or that another play needs an advertisement.

#include "platform/core/Behaviour.h"

namespace dw {

class DailyPlaysText : public Behaviour {
  public:
    void Update() override;
};

}  // namespace dw
