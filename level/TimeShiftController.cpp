/*
 * Moves the engine's global time scale in steps of 0.1, run as sequences that wait in real time.
 */
#include "level/TimeShiftController.h"

#include "platform/core/Engine.h"

namespace dw {

void TimeShiftController::Start() {
    // With a target of 1, SlowDownTime leaves normal speed alone instead of stepping it down to
    // zero.
    if (timeSpeed <= 0.f) timeSpeed = 1.f;
}

void TimeShiftController::SetTimeShift() {
    StartSequence(SlowDownTime());
}

void TimeShiftController::RestartTime() {
    StartSequence(RestartTimeShift());
    engine().SetTimeScale(1.f);
}

Sequence TimeShiftController::SlowDownTime() {
    Engine& e = engine();
    // For timeSpeed 0.75 the scale goes 0.9, 0.8, 0.7 and stops, slightly under the target.
    while (e.timeScale() > timeSpeed) {
        e.SetTimeScale(e.timeScale() - 0.1f);
        co_await WaitRealSeconds(0.1);
    }
}

Sequence TimeShiftController::RestartTimeShift() {
    Engine& e = engine();
    while (e.timeScale() < timeSpeed) {
        e.SetTimeScale(e.timeScale() + 0.1f);
        co_await WaitRealSeconds(0.01);
    }
    if (e.timeScale() != 1.f) e.SetTimeScale(1.f);
}

}  // namespace dw
