#include "content/autodrive/PersonPace.h"

#include <cmath>

namespace dw {
namespace {

// Frame times are sums of frame lengths: a moment this close to the grid is on it.
constexpr double kSlack = 1e-6;

}  // namespace

PersonKeys PersonPace::Frame(double time, const PersonView& now, PersonMind& mind) {
    seen_.push_back(now);
    seen_.back().time = time;
    if (time + kSlack < static_cast<double>(nextDecision_) * kDecisionEvery) return held_;
    nextDecision_ = static_cast<long long>(std::floor(time / kDecisionEvery + kSlack)) + 1;
    // The latest view at least the reaction time old; older ones are never needed again.
    const double seenBy = time - kReaction + kSlack;
    while (seen_.size() > 1 && seen_[1].time <= seenBy) seen_.pop_front();
    if (seen_.front().time > seenBy) {
        // Nothing seen long enough ago to have reacted to: hands off the keys.
        held_ = {};
        return held_;
    }
    held_ = mind.Decide(seen_.front());
    return held_;
}

void PersonPace::Forget() {
    seen_.clear();
    held_ = {};
}

}  // namespace dw
