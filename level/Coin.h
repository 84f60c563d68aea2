#pragma once
// A coin on the track: the gears it is worth and the score points it gives.

#include "platform/core/Behaviour.h"

namespace dw {

class Coin : public Behaviour {
  public:
    /// 0 when authored means 1.
    int value = 0;
    /// 0 when authored means 10.
    int score = 0;

    void Start() override {
        if (value == 0) value = 1;
        if (score == 0) score = 10;
    }

    int GetValue() const { return value; }
    int GetScore() const { return score; }
};

}  // namespace dw
