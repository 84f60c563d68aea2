/*
 * Stateless rules: the caller owns the penalty timer and passes in every score part.
 */
#include "level/RunScore.h"

#include <cmath>

#include "state/Keys.h"
#include "state/Saturating.h"

namespace dw::runscore {

bool AdvancePenaltyClock(float& timer, float frameTime) {
    timer += frameTime;
    if (timer < kPenaltyStep) return false;
    timer = 0.f;
    return true;
}

float FinalScore(float timerScore, float coinScore, float distance) {
    // With a penalty of -30, 50 coin points and 12 metres this is 80, worth 4 bonus gears.
    const float sum = timerScore + (coinScore + distance * 5.f);
    return sum < 0.f ? 0.f : sum;
}

int ScoreBonusGears(float finalScore) {
    return SaturatingFloor(finalScore / 20.f);
}

float TripsAroundTheWorld(float totalDistance) {
    return totalDistance * 100.f / kEarthCircumference / 100.f;
}

std::string HighScoreKey(bool hard, int buildIndex) {
    // Easy scene 9 becomes map 1, so both difficulties number their maps from 1.
    return keys::MapHighScore(hard, hard ? buildIndex : buildIndex - 8);
}

}  // namespace dw::runscore
