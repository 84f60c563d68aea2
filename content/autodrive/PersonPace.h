#pragma once
// The pace of a keyboard person: it makes up its mind every kDecisionEvery seconds, each
// time on what it saw kReaction seconds before, and holds the keys it chose until its next
// decision. The mind gets nothing but that old view; what it returns are on/off keys.

#include <deque>
#include <optional>

#include "content/autodrive/PersonView.h"

namespace dw {

/// A way of playing: the keys to hold, from one view of the run.
class PersonMind {
  public:
    virtual ~PersonMind() = default;
    virtual PersonKeys Decide(const PersonView& seen) = 0;
    /// A new car on the track (a fresh run or a continue): memories of the last one go.
    virtual void Restart() {}
};

class PersonPace {
  public:
    static constexpr double kReaction = 0.2;
    static constexpr double kDecisionEvery = 0.1;

    /// Called once a frame at play time `time` (seconds, rising) with what the car shows
    /// at that moment; returns the keys held from now to the next frame.
    PersonKeys Frame(double time, const PersonView& now, PersonMind& mind);
    /// The car is gone: nothing held, nothing remembered, the next car seen afresh.
    void Forget();

  private:
    std::deque<PersonView> seen_;
    PersonKeys held_{};
    long long nextDecision_ = 0;
};

}  // namespace dw
