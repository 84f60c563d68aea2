/*
 * A recorded run is played on an engine of its own, with an in-memory store filled from the record
 * and a RunRecorder attached, so that the replay yields a second record to compare with the first.
 * ReplayRun restores the clocks and held input, loads the scene, and then feeds each frame its
 * screen size, advertisement events and input before running it. RestoreRecordedStart and
 * ApplyRecordedAdEvent work on the engine or level they find, so they also serve a replay that is
 * driven elsewhere.
 */
#include "content/replay/RunReplay.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/GameScenes.h"
#include "content/replay/RunRecorder.h"
#include "level/LevelController.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"
#include "state/DateText.h"
#include "state/Keys.h"
#include "state/RunTables.h"

namespace dw {
namespace {

bool Shown(const Ref<SceneObject>& panel) { return panel && panel->activeSelf(); }

}  // namespace

Bindings RecordedBindings(const RunRecord& run) {
    if (run.bindings.empty()) return Bindings::Defaults();
    return Bindings::Decode(run.bindings).value_or(Bindings::Defaults());
}

Input::Held RestoreRecordedStart(Engine& engine, const RunRecord& run) {
    const RecordedClock& c = run.clock;
    Engine::ClockState state;
    state.time = {.timeScale = c.timeScale,
                  .deltaTime = c.deltaTime,
                  .unscaledDeltaTime = c.unscaledDeltaTime,
                  .fixedDeltaTime = c.fixedDeltaTime,
                  .time = c.time,
                  .realtimeSinceStartup = c.realtimeSinceStartup,
                  .fixedTime = c.fixedTime,
                  .fixedAlpha = c.fixedAlpha,
                  .frameCount = c.frameCount};
    state.accumulator = c.accumulator;
    engine.RestoreClockState(state);
    // Pad axes keep their defaults here, because the recorder stores axes held at the start as
    // input changes of frame 0.
    Input::Held held;
    // The record has 32 + 64 = 96 bits for keys and 32 for pad buttons; more would be shifted out
    // of range below.
    static_assert(kKeyCount <= 96 && kPadButtonCount <= 32, "the record's held bits");
    for (int k = 0; k < kKeyCount; ++k)
        held.keys[k] = k < 32 ? (run.heldKeys >> k) & 1u : (run.heldKeysHigh >> (k - 32)) & 1u;
    for (int b = 0; b < kPadButtonCount; ++b) held.pads[b] = (run.heldPads >> b) & 1u;
    held.stickX = run.stickX;
    held.stickY = run.stickY;
    // The run's own keys drive its replay, whatever the player has bound since.
    engine.input().SetBindings(RecordedBindings(run));
    engine.input().RestoreHeld(held);
    return held;
}

void ApplyRecordedAdEvent(const RunEvent& e) {
    LevelController* level = LevelController::_instance.get();
    if (!level) return;
    switch (e.kind) {
        case RunEvent::Kind::Watchable:
            level->watchable = e.value != 0;
            break;
        case RunEvent::Kind::RewardedContinue:
            // The car must be off, so an event that comes when it is already back does not send it
            // to the checkpoint again.
            if (level->player && !level->player->activeSelf()) level->ReturnToLastCheckPoint();
            break;
        case RunEvent::Kind::Skip:
            // Once the game-over panel is up the offer is already settled, and a second skip is
            // left out.
            if (!Shown(level->gameOverPanel)) level->Skip();
            break;
        // Crash, Finish and PaidContinue have to come out of the simulation and the recorded
        // input, so nothing is forced for them.
        default:
            break;
    }
}

namespace {

std::string PoseJson(const CarPose& p) {
    std::string s = "[";
    for (int i = 0; i < 3; ++i) {
        const BodyPose& b = p.body[i];
        s += fmt::format("{}[{:.4f},{:.4f},{:.3f}]", i ? "," : "", b.x, b.y, b.angle);
    }
    return s + "]";
}

}  // namespace

std::string ReplayResult::Json() const {
    const RunOutcome& o = replayed.outcome;
    // Doubled braces are fmt's way of writing one literal brace.
    return fmt::format(
        "{{\"map\":{},\"difficulty\":\"{}\",\"car\":{},\"frames\":{},\"finished\":{},"
        "\"crashed\":{},\"score\":{},\"time\":{:.2f},\"distance\":{:.1f},\"pose\":{},"
        "\"match\":{}}}",
        replayed.map, DifficultyText(replayed.difficulty), replayed.car, o.frames,
        o.finished ? "true" : "false", o.crashed ? "true" : "false", o.score, o.time,
        o.distance, PoseJson(o.finalPose), match ? "true" : "false");
}

ReplayResult ReplayRun(const GameAssets& assets, const RunRecord& run) {
    // Locals are destroyed in reverse order, so the recorder and the interface go before the
    // engine they are attached to, and the engine before its store, clock and seeds.
    std::unique_ptr<Store> store = Store::InMemory();
    store->SetInt(keys::kCarIndex, run.car);
    if (!run.upgrades.empty()) store->SetString(keys::CarUpgrades(run.car), run.upgrades);
    store->SetString(keys::kDifficultyMode, DifficultyText(run.difficulty));
    store->SetInt(keys::kControllsType, run.controlsType);
    store->SetInt(keys::kCurrentMoney, run.startGears);
    store->SetInt(keys::kDebugConsole, run.debugConsole);
    store->SetString(keys::kPlayerName, run.playerName);

    Clock clock;
    if (auto when = ParseDateText(run.date)) clock.Set(*when);
    SeedSource seeds(clock);
    seeds.Fix(run.seed);
    Engine engine(MakeGameScenes(assets),
                  EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds});
    ui::UiSystem ui(engine);
    Vec2 screen{1280.f, 720.f};
    // The last frame may leave the level (retry, quit): the run ends with it.
    std::optional<RunRecord> ended;
    RunRecorder* self = nullptr;
    RunRecorder recorder(engine, {.screenSize = [&screen] { return screen; },
                                  .onRunEnded =
                                      [&](RunRecord&& r) {
                                          // Only the first ended run is kept. Switching the
                                          // recorder off keeps a retry's freshly loaded scene from
                                          // starting another recording.
                                          if (!ended) ended = std::move(r);
                                          self->SetEnabled(false);
                                      },
                                  .seed = run.seed});
    // The callback needs the recorder while its constructor's arguments are still being built, so
    // it goes through this pointer, set before any scene loads.
    self = &recorder;

    ReplayResult result;
    const auto scene = engine.sceneTable().IndexOf(run.sceneName);
    // An unknown scene name gives an empty result with match false.
    if (!scene) return result;
    // This must precede the load, since the recorder's Begin reads the clocks, bindings and held
    // input as the scene loads.
    RestoreRecordedStart(engine, run);
    engine.LoadSceneNow(*scene);

    // Taking the smaller count keeps frameTimes[f] in range when a record holds fewer times than
    // frames.
    const std::uint32_t frames =
        std::min<std::uint32_t>(run.outcome.frames, static_cast<std::uint32_t>(run.frameTimes.size()));
    std::size_t in = 0, sc = 0, ev = 0;
    // The three cursors only move forward, so each list must be ordered by frame. An input stamped
    // 120 is applied right before the frame with f = 120.
    for (std::uint32_t f = 0; f < frames; ++f) {
        for (; sc < run.screens.size() && run.screens[sc].frame <= f; ++sc)
            screen = {run.screens[sc].width, run.screens[sc].height};
        ui.SetScreenSize(screen);
        for (; ev < run.events.size() && run.events[ev].frame <= f; ++ev) ApplyRecordedAdEvent(run.events[ev]);
        for (; in < run.inputs.size() && run.inputs[in].frame <= f; ++in)
            engine.input().Apply(run.inputs[in].change);
        engine.Frame(run.frameTimes[f]);
    }
    // If the last frame left the level, the recorder has already handed its run over and Close
    // would have nothing to return.
    if (ended)
        result.replayed = std::move(*ended);
    else if (auto replayed = recorder.Close())
        result.replayed = std::move(*replayed);
    const RunOutcome& a = result.replayed.outcome;
    const RunOutcome& b = run.outcome;
    // The poses along the way are not compared, only the outcome and the events.
    result.match = a == b && result.replayed.events == run.events;
    engine.Shutdown();
    return result;
}

}  // namespace dw
