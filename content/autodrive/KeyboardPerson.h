#pragma once
// A player who has learnt to drive with the arrow keys: Up held most of the way, the car
// kept level with the ground under it by short presses of Left and Right, aimed in the air
// at the slope it will land on, Space tapped for a ledge, Q held on a climb that slows it.
// It judges from the one view it is given, leading the car's motion by its reaction time.

#include <optional>

#include "content/autodrive/PersonPace.h"

namespace dw {

class KeyboardPerson : public PersonMind {
  public:
    PersonKeys Decide(const PersonView& seen) override;
    void Restart() override;

  private:
    std::optional<float> SlopeAt(const PersonView& seen, float x) const;
    std::optional<float> LandingSlope(const PersonView& seen) const;

    // Memory of the run so far, in the view's times.
    double startedAt_ = -1.0;
    float bestX_ = -1e9f;
    double progressAt_ = 0.0;
    double reverseUntil_ = -1.0;
    double coastUntil_ = -1.0;
    double jumpAfter_ = 0.0;
    bool jumped_ = false;
    std::optional<PersonView> last_;
    /// Learnt from how the car falls; Earth's until then.
    float gravity_ = 9.81f;
};

}  // namespace dw
