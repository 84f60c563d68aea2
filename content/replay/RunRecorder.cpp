/*
 * Loading a map scene fills a RunRecord with the starting state, then two streams extend it: the
 * input listener and OnInput note what goes into the engine, while OnRender and a probe in the
 * scene read what the level made of it. They are tied together by frame_, the count of finished
 * frames, which is also the index of the frame about to run. Observe turns changes in the level
 * into events by comparing it with the last look. A finish sets complete_, which freezes the
 * record until Take hands it out; leaving the scene, EndRun and Close all end in Take.
 */
#include "content/replay/RunRecorder.h"

#include <cmath>

#include "content/BuildFingerprint.h"
#include "content/GameScenes.h"
#include "level/CarController.h"
#include "level/FixedStepProbe.h"
#include "level/LevelController.h"
#include "level/ScoreController.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/store/Store.h"
#include "state/CarUpgrades.h"
#include "state/DateText.h"
#include "state/Keys.h"

namespace dw {
namespace {

// A body that was not found gives a default pose, so a CarPose keeps its three places.
BodyPose PoseOf(const Rigidbody2D* body) {
    if (!body) return {};
    const Vec2 p = body->position();
    return {p.x, p.y, body->rotation()};
}

bool Shown(const Ref<SceneObject>& panel) { return panel && panel->activeSelf(); }

// Which map a scene is: 1..8 and the difficulty, or nothing for other scenes.
std::optional<std::pair<int, int>> MapOfScene(int buildIndex) {
    // The offset from the first hard map gives the number: index kFirstHardMap + 2 is map 3 at
    // difficulty 1.
    if (buildIndex >= scenes::kFirstHardMap && buildIndex < scenes::kFirstHardMap + scenes::kMapCount)
        return std::pair{buildIndex - scenes::kFirstHardMap + 1, 1};
    if (buildIndex >= scenes::kFirstEasyMap && buildIndex < scenes::kFirstEasyMap + scenes::kMapCount)
        return std::pair{buildIndex - scenes::kFirstEasyMap + 1, 0};
    return std::nullopt;
}

}  // namespace

RunRecorder::RunRecorder(Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)) {
    engine_.AddSystem(this);
    engine_.input().SetListener([this](const InputChange& change) {
        // The stamp is the index of the frame this change will drive: after five finished frames
        // it is 5, and a replay applies it just before running frame 5.
        if (run_ && !complete_) run_->inputs.push_back({frame_, change});
    });
}

RunRecorder::~RunRecorder() {
    // The listener captures this, so it has to be gone before the recorder is.
    engine_.input().SetListener({});
    engine_.RemoveSystem(this);
}

void RunRecorder::OnSceneLoaded(Engine&, Scene& scene) {
    // The old run is ended before enabled_ is read, so a callback that calls SetEnabled(false)
    // also stops the scene now loading from being recorded, as ReplayRun relies on.
    End();
    if (enabled_ && MapOfScene(scene.buildIndex())) Begin(scene);
}

void RunRecorder::Begin(Scene& scene) {
    // The optional is read unchecked: the caller must have made sure that the scene is a map.
    const auto [map, difficulty] = *MapOfScene(scene.buildIndex());
    const Store& store = engine_.store();
    RunRecord run;
    run.fingerprint = BuildFingerprint();
    run.playerName = store.GetString(keys::kPlayerName);
    run.date = FormatDateText(engine_.clock().Now());
    run.mapKey = std::to_string(map);
    run.map = map;
    run.difficulty = difficulty;
    run.sceneName = scene.name();
    run.car = store.GetInt(keys::kCarIndex);
    // A damaged value builds the car without upgrades, and is recorded so.
    run.upgrades = FormatCarUpgrades(
        ParseCarUpgrades(store.GetString(keys::CarUpgrades(run.car))).value_or(CarUpgrades{}));
    run.controlsType = store.GetInt(keys::kControllsType);
    run.startGears = store.GetInt(keys::kCurrentMoney);
    run.debugConsole = store.GetInt(keys::kDebugConsole);
    // The run's own randomness, so its replay draws the same numbers.
    run.seed = options_.seed ? *options_.seed : engine_.seeds().NextSeed();
    engine_.random().Seed(run.seed);
    const Engine::ClockState c = engine_.clockState();
    // These values are matched by position, so their order must stay that of RecordedClock's
    // fields.
    run.clock = {c.time.timeScale, c.time.deltaTime, c.time.unscaledDeltaTime,
                 c.time.fixedDeltaTime, c.time.time, c.time.realtimeSinceStartup,
                 c.time.fixedTime, c.time.fixedAlpha, c.time.frameCount, c.accumulator};
    const Input::Held held = engine_.input().held();
    for (int k = 0; k < kKeyCount; ++k) {
        if (!held.keys[k]) continue;
        // Keys 0 to 31 go into heldKeys and the rest into heldKeysHigh, so key 40 is bit 8 of the
        // high word. RestoreRecordedStart reads the same split.
        if (k < 32) run.heldKeys |= 1u << k;
        else run.heldKeysHigh |= std::uint64_t{1} << (k - 32);
    }
    for (int b = 0; b < kPadButtonCount; ++b)
        if (held.pads[b]) run.heldPads |= 1u << b;
    // Default bindings leave the field empty, which RecordedBindings turns back into the defaults.
    if (engine_.input().bindings() != Bindings::Defaults())
        run.bindings = engine_.input().bindings().Encode();
    run.stickX = held.stickX;
    run.stickY = held.stickY;
    // A pad's axes held as the run starts are its first recorded changes.
    for (int a = 0; a < kPadAxes; ++a)
        if (held.axes[a] != 0.f)
            run.inputs.push_back({0, {.kind = InputChange::Kind::PadAxis, .code = a, .x = held.axes[a]}});
    run_ = std::move(run);
    frame_ = 0;
    complete_ = false;
    // Starting from "on" keeps the car's first appearance from being logged as a continue.
    carOn_ = true;
    gameOver_ = offer_ = false;
    watchable_ = false;
    gears_ = run_->startGears;
    screen_ = {};

    // Room for 8192 entries, about 136 seconds at 60 frames a second, avoids regrowing the lists
    // early in play.
    run_->frameTimes.reserve(1 << 13);
    run_->poses.reserve(1 << 13);
    run_->poseTimes.reserve(1 << 13);
    level_.reset();
    car_.reset();
    score_.reset();
    for (auto& b : bodies_) b.reset();

    SceneObject& probe = scene.CreateObject("RunRecorderProbe");
    // The callback holds a plain pointer to the recorder, which must therefore outlive the
    // stepping of this scene.
    probe.AddComponent<FixedStepProbe>().onStep = [this] { Sample(); };
}

// Needs a run, and outcome.frames already set by Observe. A change seen after the tenth frame is
// stamped 10, so a replay applies it before frame index 10 runs.
void RunRecorder::Event(RunEvent::Kind kind, int value) {
    run_->events.push_back({run_->outcome.frames, kind, value});
}

void RunRecorder::Find() {
    // The level's car and score keeper, looked up once a run (and again after a loss).
    LevelController* level = LevelController::_instance.get();
    level_ = level;
    SceneObject* car = level ? level->player.get() : nullptr;
    car_ = car;
    if (car) {
        // Body 0 is the car, 1 the back wheel and 2 the front wheel; the wheels are reached
        // through the joints that hold them.
        bodies_[0] = car->GetComponent<Rigidbody2D>();
        if (auto* c = car->GetComponent<CarController>()) {
            if (auto* back = c->wheelJoint2DBack.get()) bodies_[1] = back->connectedBody();
            if (auto* front = c->wheelJoint2DFront.get()) bodies_[2] = front->connectedBody();
        }
    }
    score_ = level && level->gameController
                 ? level->gameController->GetComponent<ScoreController>()
                 : nullptr;
}

CarPose RunRecorder::Pose() const {
    CarPose pose;
    for (int i = 0; i < 3; ++i) pose.body[i] = PoseOf(bodies_[i].get());
    return pose;
}

void RunRecorder::Sample() {
    if (!run_ || complete_) return;
    if (!level_ || !car_) Find();
    // No pose is stored while the car is off, so the list skips the time between a crash and a
    // continue. Poses and poseTimes grow together and share their indices.
    if (!car_ || !car_->activeInHierarchy()) return;
    run_->poses.push_back(Pose());
    run_->poseTimes.push_back(score_ ? score_->time : 0.f);
}

void RunRecorder::Observe() {
    if (!run_ || complete_) return;
    if (!level_ || !car_) Find();
    LevelController* level = level_.get();
    // Without a level the outcome stays as the last look left it.
    if (!level) return;
    RunOutcome& o = run_->outcome;
    o.frames = frame_;
    SceneObject* car = car_.get();
    const bool carOn = car && car->activeInHierarchy();
    if (car) o.finalPose = Pose();
    if (const ScoreController* score = score_.get()) {
        o.score = static_cast<int>(std::lround(score->finalScore));
        o.time = score->time;
        o.distance = score->distance;
    }
    // The balance only matters when the car comes back: paid or not.
    const bool back = !carOn_ && carOn;
    // With 500 gears at the crash, a return at 300 counts as a paid continue and a return at 500
    // or more as a rewarded one.
    const int gears = back ? engine_.store().GetInt(keys::kCurrentMoney) : gears_;
    if (level->watchable != watchable_) {
        watchable_ = level->watchable;
        Event(RunEvent::Kind::Watchable, watchable_ ? 1 : 0);
    }
    if (carOn_ && !carOn) {
        // This is not cleared by a continue, so a run can be both crashed and finished.
        o.crashed = true;
        Event(RunEvent::Kind::Crash);
    } else if (!carOn_ && carOn) {
        Event(gears < gears_ ? RunEvent::Kind::PaidContinue : RunEvent::Kind::RewardedContinue);
    }
    const bool gameOver = Shown(level->gameOverPanel), offer = Shown(level->watchAdPanel);
    // Game over straight after a crash needs no choice; after the offer it was turned down.
    if (gameOver && !gameOver_ && offer_) Event(RunEvent::Kind::Skip);
    gameOver_ = gameOver;
    offer_ = offer;
    // The balance when the car went off: a continue that took gears was paid.
    if (carOn_ && !carOn) gears_ = engine_.store().GetInt(keys::kCurrentMoney);
    if (back) gears_ = gears;
    carOn_ = carOn;
    if (Shown(level->mapFinishPanel)) {
        o.finished = true;
        Event(RunEvent::Kind::Finish);
        // From here on input, frame times and poses are ignored, so the outcome stays that of the
        // finishing frame even while the panel remains open.
        complete_ = true;
    }
}

void RunRecorder::OnInput(Engine& engine) {
    if (!run_ || complete_) return;
    if (options_.screenSize) {
        const Vec2 s = options_.screenSize();
        if (s.x != screen_.x || s.y != screen_.y) {
            screen_ = s;
            run_->screens.push_back({frame_, s.x, s.y});
        }
    }
    run_->frameTimes.push_back(engine.time().unscaledDeltaTime);
}

void RunRecorder::OnRender(Engine&) {
    if (!run_ || complete_) return;
    // Counting comes first, so that outcome.frames includes the frame just finished.
    ++frame_;
    Observe();
}

std::optional<RunRecord> RunRecorder::Take() {
    if (!run_) return std::nullopt;
    complete_ = true;
    std::optional<RunRecord> run = std::move(run_);
    // Moving from an optional leaves it engaged, so without this reset recording() would still be
    // true.
    run_.reset();
    // What was fed after the last observed frame did not drive the run.
    const std::uint32_t frames = run->outcome.frames;
    // With 600 observed frames the valid indices are 0 to 599, and an input stamped 600 is
    // dropped. A frame that began but was never observed leaves one frame time too many, cut
    // below.
    std::erase_if(run->inputs, [&](const RecordedInput& in) { return in.frame >= frames; });
    std::erase_if(run->screens, [&](const ScreenChange& s) { return s.frame >= frames; });
    if (run->frameTimes.size() > frames) run->frameTimes.resize(frames);
    return run;
}

void RunRecorder::EndRun() {
    // The level is still loaded here, so a last look brings the outcome up to date; End alone
    // cannot do that once the scene has changed.
    Observe();
    End();
}

std::optional<RunRecord> RunRecorder::Close() {
    Observe();
    return Take();
}

void RunRecorder::End() {
    // The level is gone: its outcome is what the last look saw.
    std::optional<RunRecord> run = Take();
    // A run left with neither a finish nor a crash is dropped here.
    if (run && (run->outcome.finished || run->outcome.crashed) && options_.onRunEnded)
        options_.onRunEnded(std::move(*run));
}

}  // namespace dw
