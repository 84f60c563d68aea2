// A run driven with rebound keys replays as it was driven: the run keeps its bindings, so
// neither the keys the replay presses nor the player's later bindings change it.

#include <gtest/gtest.h>

#include "EasyGame.h"
#include "LevelAssets.h"
#include "content/GameScenes.h"
#include "content/replay/RunRecorder.h"
#include "content/replay/RunReplay.h"
#include "platform/core/Engine.h"

namespace dw {
namespace {

constexpr float kFrame = 1.f / 60.f;

TEST(ReboundReplay, ARunDrivenWithReboundKeysReplaysWithThem) {
    test::EasyGame game({.seed = 11, .controlsType = std::nullopt});
    Engine& engine = *game.engine;
    ui::UiSystem& ui = *game.ui;
    RunRecorder recorder(engine, {.screenSize = [&ui] { return ui.screenSize(); }});
    Bindings b = Bindings::Defaults();
    b.SetKey(Action::Gas, 0, Key::LeftShift);
    b.SetKey(Action::Jump, 0, Key::G);
    engine.input().SetBindings(b);
    // Held as the level loads: the run starts with gas on.
    engine.input().KeyDown(Key::LeftShift);
    engine.LoadSceneNow(scenes::kFirstEasyMap);
    Input& in = engine.input();
    for (int i = 0; i < 600; ++i) {
        if (i == 300) in.KeyDown(Key::G);
        if (i == 301) in.KeyUp(Key::G);
        if (i == 400) in.KeyDown(Key::Up);  // not gas in this run
        engine.Frame(kFrame);
    }
    auto run = recorder.Close();
    engine.Shutdown();
    ASSERT_TRUE(run);
    EXPECT_GT(run->outcome.distance, 5.f);
    EXPECT_FALSE(run->bindings.empty());
    EXPECT_NE(run->heldKeysHigh, 0u) << "Left Shift was held at the start";

    const DecodedRun decoded = DecodeRun(EncodeRun(*run));
    ASSERT_TRUE(decoded.run) << decoded.error;
    EXPECT_EQ(RecordedBindings(*decoded.run), b);
    const ReplayResult replay = ReplayRun(test::LevelAssets(), *decoded.run);
    EXPECT_TRUE(replay.match) << replay.Json();
    EXPECT_EQ(replay.replayed.outcome, run->outcome);

    // Read with the defaults instead, the same keys drive another run.
    RunRecord defaults = *decoded.run;
    defaults.bindings.clear();
    EXPECT_FALSE(ReplayRun(test::LevelAssets(), defaults).match);
}

}  // namespace
}  // namespace dw
