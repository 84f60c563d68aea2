// A run driven with a pad's analog axes replays as it was driven: the trigger held as the
// run starts, part-way trigger and stick changes and the pad pulled out (the run pauses)
// are recorded and fed back; a changed trigger amount is caught.

#include <gtest/gtest.h>

#include <algorithm>

#include "EasyGame.h"
#include "LevelAssets.h"
#include "content/GameScenes.h"
#include "content/replay/RunRecorder.h"
#include "content/replay/RunReplay.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace dw {
namespace {

// Records one scripted drive, passes it through the run encoding and replays the decoded copy,
// which must match in outcome and in each pose. RecordPadRun owns the game and hands back only the
// record and whether the pause panel was seen. The test then changes one input and expects a
// mismatch, which shows that the comparison can fail.
constexpr float kFrame = 1.f / 60.f;

struct PadRun {
    RunRecord run;
    bool paused = false;
};

PadRun RecordPadRun() {
    test::EasyGame game({.seed = 11});
    Engine& engine = *game.engine;
    ui::UiSystem& ui = *game.ui;
    // Made before the level loads, so it is there when the run starts. It borrows the engine and
    // UI, and as a later local it is destroyed before the game.
    RunRecorder recorder(engine, {.screenSize = [&ui] { return ui.screenSize(); }});
    Input& input = engine.input();
    input.SetPadAxis(PadAxis::RightTrigger, 0.55f);  // held through the loading
    engine.Frame(kFrame);
    engine.LoadSceneNow(scenes::kFirstEasyMap);
    PadRun out;
    // The trigger rises at 400 / 60 = 6.7 s, the stick is held for 30 frames (half a second) from
    // 7.5 s, and the pad goes at 10 s.
    for (int i = 0; i < 700; ++i) {
        if (i == 400) input.SetPadAxis(PadAxis::RightTrigger, 0.8f);
        if (i == 450) input.SetPadAxis(PadAxis::LeftX, -0.6f);
        if (i == 480) input.SetPadAxis(PadAxis::LeftX, 0.f);
        if (i == 600) input.PadRemoved();
        engine.Frame(kFrame);
        // Latched with |=, so one sighting in any frame after the unplug is enough.
        if (i > 600) out.paused |= engine.FindPath("Canvas Panels/PausePanel") != nullptr;
    }
    // Closed while the engine is still running. If no run comes back, out.run stays empty and the
    // test stops at its check on the inputs.
    auto run = recorder.Close();
    engine.Shutdown();
    if (run) out.run = std::move(*run);
    return out;
}

TEST(PadReplay, AnalogDrivingAndAnUnplugReplayAsTheyWere) {
    const PadRun recorded = RecordPadRun();
    const RunRecord& run = recorded.run;
    EXPECT_TRUE(recorded.paused) << "the unplug paused the run";
    ASSERT_FALSE(run.inputs.empty());
    EXPECT_EQ(run.inputs.front().frame, 0u);
    EXPECT_EQ(run.inputs.front().change,
              (InputChange{.kind = InputChange::Kind::PadAxis, .code = 5, .x = 0.55f}))
        << "the trigger held as the run began";
    EXPECT_TRUE(std::any_of(run.inputs.begin(), run.inputs.end(), [](const RecordedInput& in) {
        return in.change.kind == InputChange::Kind::PadRemoved;
    }));
    // A car that never moved could replay equally well without any input, so the run must cover
    // some ground.
    ASSERT_GT(run.outcome.distance, 5.f) << "the trigger drove";

    const DecodedRun decoded = DecodeRun(EncodeRun(run));
    ASSERT_TRUE(decoded.run) << decoded.error;
    const ReplayResult replay = ReplayRun(test::LevelAssets(), *decoded.run);
    EXPECT_TRUE(replay.match) << replay.Json();
    ASSERT_EQ(replay.replayed.poses.size(), run.poses.size());
    // Decoded poses have been through the encoding, so the replayed ones are quantised the same
    // way before the exact comparison.
    for (std::size_t i = 0; i < run.poses.size(); ++i)
        ASSERT_EQ(QuantisedPose(replay.replayed.poses[i]), decoded.run->poses[i]) << i;

    // Only the first amount changes, 0.55 to 0.9, and it holds until the recorded change at frame
    // 400.
    RunRecord harder = *decoded.run;
    harder.inputs.front().change.x = 0.9f;
    EXPECT_FALSE(ReplayRun(test::LevelAssets(), harder).match) << "another trigger amount";
}

}  // namespace
}  // namespace dw
