#pragma once
// Re-simulates a recorded run headless: the game's real map scene on a fresh engine,
// started from the recorded clocks, seed and store values, fed the recorded frame times
// and input changes through the input stage, with the advertisement's recorded effects
// applied where the live run had them. The result is the replayed run's own recording.

#include <string>

#include "platform/input/Input.h"
#include "state/RunRecord.h"

namespace dw {

class Engine;
struct GameAssets;

struct ReplayResult {
    /// The replay's own recording (poses, events, outcome).
    RunRecord replayed;
    /// Same outcome (finish or crash frame, score, time, distance, final pose bits) and
    /// the same events at the same frames as the recording.
    bool match = false;

    /// {"frames":N,"finished":true,"score":S,...,"match":true} on one line.
    std::string Json() const;
};

/// Puts the engine's clocks and the held keys and stick back as they were when `run`
/// started; returns what is held.
Input::Held RestoreRecordedStart(Engine& engine, const RunRecord& run);
/// The bindings `run` was driven with (the defaults when it names none or they do not read).
Bindings RecordedBindings(const RunRecord& run);

/// Applies the advertisement's part of a recorded run (watchable flag, rewarded continue,
/// skip) to the running level, as the live run had it: a replay has no advertising.
void ApplyRecordedAdEvent(const RunEvent& e);

/// Plays `run` again. `assets` must outlive the call.
ReplayResult ReplayRun(const GameAssets& assets, const RunRecord& run);

}  // namespace dw
