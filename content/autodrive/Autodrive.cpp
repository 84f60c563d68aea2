/*
 * Plays one run from start to end. The options are written to the store first, then an engine is
 * built around the game's scenes and a track or map is loaded. A fixed-step loop lets the chosen
 * driver press its keys before each engine frame, until the finish or one of the limits in the
 * options. The results are read from the level that is still loaded and from the store, so that
 * has to happen before the engine shuts down.
 */
#include "content/autodrive/Autodrive.h"

#include <fmt/format.h>

#include <cmath>

#include "content/GameScenes.h"
#include "content/autodrive/DrivingBot.h"
#include "content/autodrive/HoldUpPerson.h"
#include "content/autodrive/KeyboardPerson.h"
#include "content/autodrive/PersonDriver.h"
#include "content/replay/RunRecorder.h"
#include "content/tracks/TrackSession.h"
#include "level/CoinController.h"
#include "level/LevelController.h"
#include "level/ScoreController.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"

namespace dw {

// Doubled braces are format escapes for literal ones. The furthest distance and the recording are
// left out of the line.
std::string AutodriveResult::Json() const {
    return fmt::format(
        "{{\"map\":{},\"difficulty\":\"{}\",\"car\":{},\"finished\":{},\"time\":{:.2f},"
        "\"distance\":{:.1f},\"score\":{},\"coins\":{},\"crashes\":{},\"frames\":{},"
        "\"gears\":{}}}",
        map, difficulty == Difficulty::Hard ? "hard" : "easy", car, finished ? "true" : "false",
        time, distance, score, coins, crashes, frames, gears);
}

AutodriveResult RunAutodrive(const GameAssets& assets, Store& store, const AutodriveOptions& o) {
    const bool hard = o.difficulty == Difficulty::Hard;
    store.SetInt(keys::kCarIndex, o.car);
    store.SetString(keys::kDifficultyMode, hard ? "hard" : "easy");
    store.SetInt(keys::kControllsType, 2);
    // Overwrites the balance, so the same figure can be subtracted after the run to get the net
    // gain.
    store.SetInt(keys::kCurrentMoney, o.gears);
    store.Save();

    Clock clock;
    SeedSource seeds(clock);
    // A fixed seed keeps the seed from differing between runs.
    seeds.Fix(1);
    auto session = std::make_shared<TrackSession>();
    // Without a track the session stays as constructed, and the map number picks the scene below.
    if (o.track) {
        session->design = *o.track;
        session->difficulty = o.difficulty;
    }
    Engine engine(MakeGameScenes(assets, session),
                  EngineServices{.store = &store, .clock = &clock, .seeds = &seeds});
    ui::UiSystem ui(engine);
    // Exactly one of these two is filled; the lambdas below rely on it, reading the person
    // whenever there is no bot.
    std::optional<DrivingBot> bot;
    std::optional<PersonDriver> person;
    if (o.driver == Driver::Bot)
        bot.emplace(engine, ui);
    else if (o.driver == Driver::Person)
        person.emplace(engine, ui, std::make_unique<KeyboardPerson>());
    else
        person.emplace(engine, ui, std::make_unique<HoldUpPerson>());
    const auto crashes = [&] { return bot ? bot->crashes() : person->crashes(); };
    const auto finished = [&] { return bot ? bot->finished() : person->finished(); };
    std::optional<RunRecorder> recorder;
    if (o.record) recorder.emplace(engine, RunRecorder::Options{.screenSize = [&ui] { return ui.screenSize(); }});
    // A track design overrides the map number. Maps count from 1, so map 3 on easy loads the scene
    // two after the first easy one.
    if (o.track)
        engine.LoadSceneNow(*engine.sceneTable().IndexOf(scenes::kUserTrack));
    else
        engine.LoadSceneNow(hard ? scenes::kFirstHardMap + o.map - 1
                                 : scenes::kFirstEasyMap + o.map - 1);

    AutodriveResult r{.map = o.map, .difficulty = o.difficulty, .car = o.car};
    constexpr float kFrame = 1.f / 60.f;
    float stalled = 0.f;
    // The crash limit is inclusive: with 60, the run goes on after the 60th crash and stops at the
    // 61st.
    while (r.frames < o.maxFrames && crashes() <= o.maxCrashes) {
        if (bot)
            bot->BeforeFrame(kFrame);
        else
            person->BeforeFrame(kFrame);
        // The driver's call just above is what updates this, so the finish ends the loop without
        // counting another frame.
        if (finished()) break;
        engine.Frame(kFrame);
        ++r.frames;
        const LevelController* level = LevelController::_instance.get();
        const auto* score = level ? level->gameObject().GetComponent<ScoreController>() : nullptr;
        // Only a gain of more than half a metre counts: after 10.0, 10.4 leaves the stall clock
        // running and 10.6 resets it. The clock also runs while no level or score exists, and a
        // retry must beat the old furthest to reset it.
        if (score && score->distance > r.furthest + 0.5f) {
            r.furthest = score->distance;
            stalled = 0.f;
        } else if (o.maxStall > 0.f && (stalled += kFrame) > o.maxStall) {
            break;
        }
    }
    r.finished = finished();
    r.crashes = crashes();
    // With no level or component present, the fields keep their zero defaults.
    if (LevelController* level = LevelController::_instance.get()) {
        SceneObject& gc = level->gameObject();
        if (auto* score = gc.GetComponent<ScoreController>()) {
            r.time = score->time;
            r.distance = score->distance;
            r.score = static_cast<int>(std::lround(score->finalScore));
        }
        if (auto* coins = gc.GetComponent<CoinController>()) r.coins = coins->coins;
    }
    // Negative when continues cost more than the run earned: 1000000 before and 999500 after gives
    // -500.
    r.gears = store.GetInt(keys::kCurrentMoney) - o.gears;
    if (recorder) r.recording = recorder->Close();
    engine.Shutdown();
    return r;
}

}  // namespace dw
