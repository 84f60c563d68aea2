// A run recorded through the input stage replays exactly: the bot drives a real map with
// gas, tilt, jumps and a boost, is made to flip onto its roof after a checkpoint, pays
// to continue and finishes; the replay must reach the same frames, score and poses.

#include "content/replay/RunReplay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "EasyGame.h"
#include "LevelAssets.h"
#include "content/GameScenes.h"
#include "content/autodrive/DrivingBot.h"
#include "content/replay/RunRecorder.h"
#include "level/CheckpointController.h"
#include "level/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace dw {
namespace {

constexpr float kFrame = 1.f / 60.f;

bool CheckpointPassed() {
    LevelController* level = LevelController::_instance.get();
    const auto* cp = level && level->gameController
                         ? level->gameController->GetComponent<CheckpointController>()
                         : nullptr;
    const SceneObject* start = level ? level->startPosition.get() : nullptr;
    return cp && start && (cp->lastChecktpoint - start->position().xy()).SqrLength() > 1.f;
}

bool CarOnRoad() {
    LevelController* level = LevelController::_instance.get();
    return level && level->player && level->player->activeInHierarchy();
}

// Records the scripted run once for every test here.
RunRecord RecordScriptedRun() {
    test::EasyGame game({.seed = 7, .money = 5000});
    Engine& engine = *game.engine;
    ui::UiSystem& ui = *game.ui;
    DrivingBot bot(engine, ui);
    RunRecorder recorder(engine, {.screenSize = [&ui] { return ui.screenSize(); }});
    // A few frames that are not the level's steady 1/60 s, as a window gives.
    engine.Frame(kFrame);
    engine.LoadSceneNow(scenes::kFirstEasyMap);
    Input& input = engine.input();
    int frames = 0;
    auto frame = [&](float dt = kFrame) {
        engine.Frame(dt);
        ++frames;
    };
    // Boost for half a second at the start, with the bot driving.
    for (int i = 0; i < 400; ++i) {
        bot.BeforeFrame(kFrame);
        if (i == 150) input.KeyDown(Key::Space);
        if (i == 151) input.KeyUp(Key::Space);
        if (i == 250) input.KeyDown(Key::Q);
        if (i == 280) input.KeyUp(Key::Q);
        frame(i % 7 == 0 ? 0.021f : kFrame);
    }
    while (!CheckpointPassed() && frames < 6000) {
        bot.BeforeFrame(kFrame);
        frame();
    }
    // Flip it: full tilt backwards with the throttle open until the roof lands.
    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Space, Key::Q}) input.KeyUp(k);
    input.KeyDown(Key::Up);
    input.KeyDown(Key::Left);
    while (CarOnRoad() && frames < 8000) frame();
    input.KeyUp(Key::Left);
    input.KeyUp(Key::Up);
    // The bot pays to continue from the checkpoint and drives on to the flag.
    while (!bot.finished() && frames < 20000) {
        bot.BeforeFrame(kFrame);
        if (!bot.finished()) frame();
    }
    auto run = recorder.Close();
    engine.Shutdown();
    return run ? *run : RunRecord{};
}

const RunRecord& Recorded() {
    static const RunRecord run = RecordScriptedRun();
    return run;
}

bool Has(const RunRecord& run, RunEvent::Kind kind) {
    return std::any_of(run.events.begin(), run.events.end(),
                       [&](const RunEvent& e) { return e.kind == kind; });
}
bool Pressed(const RunRecord& run, Key key) {
    return std::any_of(run.inputs.begin(), run.inputs.end(), [&](const RecordedInput& in) {
        return in.change.kind == InputChange::Kind::KeyDown && in.change.code == int(key);
    });
}

TEST(RunReplay, ScriptedRunWithCrashAndPaidContinueReplaysBitForBit) {
    const RunRecord& run = Recorded();
    ASSERT_TRUE(run.outcome.finished);
    EXPECT_TRUE(run.outcome.crashed);
    EXPECT_TRUE(Has(run, RunEvent::Kind::Crash));
    EXPECT_TRUE(Has(run, RunEvent::Kind::PaidContinue));
    EXPECT_FALSE(Has(run, RunEvent::Kind::RewardedContinue));
    for (Key k : {Key::Up, Key::Left, Key::Right, Key::Space, Key::Q})
        EXPECT_TRUE(Pressed(run, k)) << KeyName(k);
    EXPECT_TRUE(std::any_of(run.inputs.begin(), run.inputs.end(), [](const RecordedInput& in) {
        return in.change.kind == InputChange::Kind::Pointer;  // the continue offer's button
    }));

    // Through the file, as a stored run would be.
    const DecodedRun decoded = DecodeRun(EncodeRun(run));
    ASSERT_TRUE(decoded.run) << decoded.error;
    const ReplayResult replay = ReplayRun(test::LevelAssets(), *decoded.run);
    EXPECT_TRUE(replay.match) << replay.Json();
    EXPECT_EQ(replay.replayed.outcome, run.outcome);
    EXPECT_EQ(replay.replayed.events, run.events);
    ASSERT_EQ(replay.replayed.poses.size(), run.poses.size());
    for (std::size_t i = 0; i < run.poses.size(); ++i)
        ASSERT_EQ(QuantisedPose(replay.replayed.poses[i]), decoded.run->poses[i]) << i;
    EXPECT_EQ(replay.replayed.poseTimes, run.poseTimes);
}

TEST(RunReplay, AChangedInputIsCaught) {
    const RunRecord& run = Recorded();
    // The first key pressed after the continue, where a change must alter the run.
    const auto crash = std::find_if(run.events.begin(), run.events.end(), [](const RunEvent& e) {
        return e.kind == RunEvent::Kind::PaidContinue;
    });
    ASSERT_NE(crash, run.events.end());
    const auto at = std::find_if(run.inputs.begin(), run.inputs.end(), [&](const RecordedInput& in) {
        return in.frame > crash->frame && in.change.kind == InputChange::Kind::KeyDown &&
               in.change.code != int(Key::Down);
    });
    ASSERT_NE(at, run.inputs.end());
    const std::size_t index = static_cast<std::size_t>(at - run.inputs.begin());
    struct Case {
        const char* name;
        void (*edit)(RecordedInput&);
    };
    const Case cases[] = {
        {"pressed later", [](RecordedInput& in) { in.frame += 30; }},
        {"another key", [](RecordedInput& in) { in.change.code = int(Key::Down); }},
    };
    for (const Case& c : cases) {
        RunRecord edited = run;
        c.edit(edited.inputs[index]);
        std::stable_sort(edited.inputs.begin(), edited.inputs.end(),
                         [](const RecordedInput& a, const RecordedInput& b) { return a.frame < b.frame; });
        EXPECT_FALSE(ReplayRun(test::LevelAssets(), edited).match) << c.name;
    }
}

TEST(RunReplay, FileDamageIsRefused) {
    const std::string bytes = EncodeRun(Recorded());
    struct Case {
        const char* name;
        std::string file;
        const char* error;
    };
    std::string flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x10;
    std::string version = bytes;
    version[8] = 9;
    const Case cases[] = {
        {"truncated", bytes.substr(0, bytes.size() - 1), "truncated"},
        {"header only", bytes.substr(0, 20), "truncated"},
        {"a changed byte", flipped, "checksum"},
        {"not a replay", "SQLite format 3", "not a replay"},
        {"another version", version, "version"},
        {"extra bytes", bytes + "x", "after the payload"},
    };
    for (const Case& c : cases) {
        const DecodedRun d = DecodeRun(c.file);
        EXPECT_FALSE(d.run) << c.name;
        EXPECT_NE(d.error.find(c.error), std::string::npos) << c.name << ": " << d.error;
    }
}

TEST(RunReplay, GhostPoseAtATimeIsTheRecordedPose) {
    const RunRecord& run = Recorded();
    const DecodedRun decoded = DecodeRun(EncodeRun(run));
    ASSERT_TRUE(decoded.run);
    const RunRecord& ghost = *decoded.run;
    ASSERT_GT(ghost.poses.size(), 100u);
    EXPECT_EQ(PoseIndexAt(ghost, -1.f), 0);
    for (std::size_t i : {std::size_t{50}, ghost.poses.size() / 2, ghost.poses.size() - 1}) {
        const int at = PoseIndexAt(ghost, ghost.poseTimes[i]);
        ASSERT_GE(at, 0);
        // The last pose at that time, and the recorded one within the quantum.
        EXPECT_EQ(ghost.poseTimes[at], ghost.poseTimes[i]);
        EXPECT_GE(at, static_cast<int>(i));
        for (int b = 0; b < 3; ++b) {
            EXPECT_NEAR(ghost.poses[i].body[b].x, run.poses[i].body[b].x, 1e-3);
            EXPECT_NEAR(ghost.poses[i].body[b].y, run.poses[i].body[b].y, 1e-3);
            EXPECT_NEAR(ghost.poses[i].body[b].angle, run.poses[i].body[b].angle, 1e-2);
        }
    }
}

}  // namespace
}  // namespace dw
