#pragma once
// The arithmetic of a run's score and of crediting it, kept apart from the widgets that
// show it so each rule can be checked on its own.

#include <string>

namespace dw::runscore {

/// Length of one time-penalty step in game seconds.
inline constexpr float kPenaltyStep = 0.1f;
/// Metres around the Earth.
inline constexpr float kEarthCircumference = 4.0075e7f;

/// Adds `frameTime` to `timer`; when it reaches a step, resets it to 0 (the excess is
/// lost) and returns true. At most one step per call.
bool AdvancePenaltyClock(float& timer, float frameTime);
/// The coin score plus five points a metre plus the (negative) time penalty; never below 0.
float FinalScore(float timerScore, float coinScore, float distance);
/// Gears a recorded run adds on top of its coins: one per 20 points, rounded down.
int ScoreBonusGears(float finalScore);
/// The lifetime distance as trips around the Earth, in single precision.
float TripsAroundTheWorld(float totalDistance);
/// The high-score key of the scene at `buildIndex`: hard maps are scenes 1..8, easy maps
/// 9..16.
std::string HighScoreKey(bool hard, int buildIndex);

}  // namespace dw::runscore
