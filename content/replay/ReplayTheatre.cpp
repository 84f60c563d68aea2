/*
 * Plays a stored best run again by feeding its recorded inputs, events and frame times to the real
 * engine. Begin checks the run and saves the live store, clock and bindings; Start swaps in a copy
 * of the store and loads the run's scene; Tick then reads the viewer's controls and plays frames;
 * Leave puts the live state back and opens the main menu. The viewer's input and the recording's
 * share one Input object, so shadow_ keeps the recording's held state while the viewer's is read.
 */
#include "content/replay/ReplayTheatre.h"

#include <fmt/format.h>

#include <cmath>

#include "content/BuildFingerprint.h"
#include "content/GameScenes.h"
#include "content/menu/MenuKit.h"
#include "content/replay/Ghosts.h"
#include "content/replay/RunRecorder.h"
#include "content/replay/RunReplay.h"
#include "level/LevelController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRect.h"
#include "state/Keys.h"
#include "state/RunTables.h"

namespace dw {
namespace {

// Takes the whole subtree out of pointer picking, so the recording's pointers are not caught by
// the replay bar. ReadLiveInput tests the bar's buttons itself.
void NoPointerTargets(SceneObject& o) {
    if (auto* g = o.GetComponent<ui::Graphic>()) g->raycastTarget = false;
    for (int i = 0; i < o.childCount(); ++i) NoPointerTargets(*o.GetChild(i));
}

}  // namespace
ReplayTheatre::ReplayTheatre(Engine& engine, RunTables& tables, RunRecorder* recorder,
                             Ghosts* ghosts, Hooks hooks)
    : engine_(engine), tables_(tables), recorder_(recorder), ghosts_(ghosts),
      hooks_(std::move(hooks)) {
    SceneObject& desk = engine_.persistentScene().CreateObject("ReplayTheatre");
    desk.AddComponent<WatchDesk>().watch = [this](int map, int difficulty) {
        Request(map, difficulty);
    };
    desk_ = &desk;
}

// While watching, the engine points at copy_, which dies with this object, so the live store has
// to go back first.
ReplayTheatre::~ReplayTheatre() {
    if (watching()) engine_.SetStore(live_);
}

// Every check comes before the first change of state, so a refused request returns false and
// leaves a run already being watched untouched. The fingerprint must match because the game is
// simulated again, not played from stored poses.
bool ReplayTheatre::Begin(int map, int difficulty) {
    const auto best = tables_.Best(std::to_string(map), DifficultyText(difficulty));
    if (!best) {
        Log::Error(fmt::format("no best run of map {} {} to watch", map, DifficultyText(difficulty)));
        return false;
    }
    DecodedRun decoded = DecodeRun(best->replay);
    if (!decoded.run || decoded.fingerprint != BuildFingerprint()) {
        Log::Error(fmt::format("the best run of map {} {} was recorded by another build and "
                               "cannot be played again here",
                               map, DifficultyText(difficulty)));
        return false;
    }
    // Start dereferences this same lookup without a test.
    if (!engine_.sceneTable().IndexOf(decoded.run->sceneName)) return false;
    // Saved only when coming from live play. If a run is already being watched, the engine holds
    // the copy and the run's clock, and saving those would lose the player's own.
    if (!watching()) {
        live_ = &engine_.store();
        liveClock_ = engine_.clockState();
        liveBindings_ = engine_.input().bindings();
        watchedSeconds_ = 0.0;
    }
    run_ = std::make_unique<RunRecord>(std::move(*decoded.run));
    // Both are switched off before Start loads the scene, since ghosts are added during the load.
    if (recorder_) recorder_->SetEnabled(false);
    if (ghosts_) ghosts_->SetEnabled(false);
    Start();
    return true;
}

// Serves both the first start and a restart, so it resets all playback state except the chosen
// speed.
void ReplayTheatre::Start() {
    // A fresh copy of the player's store each time, with the run's own choices.
    copy_ = Store::InMemory();
    // Reads live_ and not the engine's store: on a restart the engine still points at the previous
    // copy, which the line above has just released. Nothing may use engine_.store() until SetStore
    // below.
    for (const Store::Entry& e : live_->All()) {
        if (e.kind == ValueKind::Int) copy_->SetInt(e.key, e.intValue);
        if (e.kind == ValueKind::Float) copy_->SetFloat(e.key, e.floatValue);
        if (e.kind == ValueKind::Text) copy_->SetString(e.key, e.textValue);
    }
    const RunRecord& run = *run_;
    // Written over the copied values, so the run starts with its recorded car, difficulty,
    // controls and gears and not with the player's present ones.
    copy_->SetInt(keys::kCarIndex, run.car);
    copy_->SetString(keys::kDifficultyMode, DifficultyText(run.difficulty));
    copy_->SetInt(keys::kControllsType, run.controlsType);
    copy_->SetInt(keys::kCurrentMoney, run.startGears);
    copy_->SetInt(keys::kDebugConsole, run.debugConsole);
    engine_.SetStore(copy_.get());

    engine_.input().EndFrame();
    shadow_ = RestoreRecordedStart(engine_, run);
    // The store is swapped before this, so the scene's objects find the run's values as they load.
    // The seed is set afterwards, so random numbers drawn while loading do not shift the run's
    // sequence.
    engine_.LoadSceneNow(*engine_.sceneTable().IndexOf(run.sceneName));
    engine_.random().Seed(run.seed);
    frame_ = 0;
    input_ = screen_ = event_ = 0;
    // Holds until the run's first screen entry is reached.
    recordedScreen_ = {1280.f, 720.f};
    budget_ = 0.f;
    paused_ = false;
    restart_ = false;
    // The bar belongs to the active scene, so each load needs a new one.
    BuildBar();
    UpdateCaption();
}

void ReplayTheatre::Leave() {
    engine_.SetStore(live_);
    // Moves the saved clock on by the real time spent watching. After 30 seconds at a time scale
    // of 1 both times grow by 30; at a scale of 0 only realtimeSinceStartup does.
    Engine::ClockState clock = liveClock_;
    clock.time.time += watchedSeconds_ * clock.time.timeScale;
    clock.time.realtimeSinceStartup += watchedSeconds_;
    engine_.RestoreClockState(clock);
    engine_.input().EndFrame();
    // Starts with nothing held, so a key the recording held down does not stay pressed in the
    // menu.
    engine_.input().RestoreHeld({});
    engine_.input().SetBindings(liveBindings_);
    run_.reset();
    leave_ = false;
    // Back on before the menu loads, so both are active again from that load onwards.
    if (recorder_) recorder_->SetEnabled(true);
    if (ghosts_) ghosts_->SetEnabled(true);
    engine_.LoadSceneNow(scenes::kMainMenu);
    // Released last, when the run's scene has been replaced and the engine has long been back on
    // live_.
    copy_.reset();
}

// Restart and Leave only raise flags, which Tick acts on after ReadLiveInput returns. Acting here
// would reload the scene and rebuild buttons_ while ReadLiveInput is still looping over them.
void ReplayTheatre::Press(Button button) {
    switch (button) {
        case Button::Pause:
            paused_ = !paused_;
            break;
        case Button::Half:
            speed_ = 0.5f;
            break;
        case Button::One:
            speed_ = 1.f;
            break;
        case Button::Two:
            speed_ = 2.f;
            break;
        case Button::Four:
            speed_ = 4.f;
            break;
        case Button::Restart:
            restart_ = true;
            break;
        case Button::Leave:
            leave_ = true;
            break;
        case Button::Count:
            break;
    }
    UpdateCaption();
}

// Must run before the frame's recorded input is applied, and ends by handing the Input back to the
// recording.
void ReplayTheatre::ReadLiveInput() {
    Input& in = engine_.input();
    for (const PointerEvent& e : in.pointerEvents()) {
        if (e.phase != PointerEvent::Phase::Down) continue;
        for (int b = 0; b < static_cast<int>(Button::Count); ++b) {
            ui::Button* button = buttons_[b].get();
            auto* rect = button ? button->gameObject().GetComponent<ui::UiRect>() : nullptr;
            if (rect && rect->ContainsScreenPoint({e.x, e.y})) Press(static_cast<Button>(b));
        }
    }
    // A pad's A pauses as Space does, X restarts, B, Back and Start leave; its stick
    // flicks the speed.
    if (in.GetKeyDown(Key::Space) || in.GetPadDown(PadButton::A)) Press(Button::Pause);
    if (in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::Q) || in.GetPadDown(PadButton::X))
        Press(Button::Restart);
    if (in.GetKeyDown(Key::Escape) || in.GetPadDown(PadButton::B) ||
        in.GetPadDown(PadButton::Back) || in.GetPadDown(PadButton::Start))
        Press(Button::Leave);
    // A flick counts once, on crossing 0.6: going from 0.2 to 0.7 changes the speed, and staying
    // at 0.9 does not. A reading of 0.8 that equals the recording's held 0.8 is skipped and leaves
    // liveStickX_ alone, so the run's own steering does not change the speed.
    int flick = 0;
    // The stick reads the recording's between the pad's own moves.
    if (const float x = in.stick().x; x != shadow_.stick().x || std::fabs(x) < 0.6f) {
        if (x > 0.6f && liveStickX_ <= 0.6f) flick = 1;
        if (x < -0.6f && liveStickX_ >= -0.6f) flick = -1;
        liveStickX_ = x;
    }
    // In the order of Button::Half to Button::Four, which the casts below rely on: at 2x, at is 2,
    // and Left presses Half + 1, which is One. Exact comparison works because Press assigns these
    // same literals.
    const float speeds[] = {0.5f, 1.f, 2.f, 4.f};
    int at = 1;
    for (int i = 0; i < 4; ++i)
        if (speeds[i] == speed_) at = i;
    if ((in.GetKeyDown(Key::Left) || flick < 0) && at > 0)
        Press(static_cast<Button>(int(Button::Half) + at - 1));
    if ((in.GetKeyDown(Key::Right) || flick > 0) && at < 3)
        Press(static_cast<Button>(int(Button::Half) + at + 1));
    // The recording's input, not the player's, drives the run.
    in.EndFrame();
    // Recorded inputs are changes, so they need the held state left by the last played frame to
    // build on.
    in.RestoreHeld(shadow_);
}

// The caller must keep frame_ below frameTimes.size(). The three cursors only move forward, each
// taking all entries due up to this frame in their recorded order.
void ReplayTheatre::PlayFrame() {
    const RunRecord& run = *run_;
    const std::uint32_t f = frame_;
    // Screens come before inputs because the pointer scaling below needs the size in force at this
    // frame.
    for (; screen_ < run.screens.size() && run.screens[screen_].frame <= f; ++screen_)
        recordedScreen_ = {run.screens[screen_].width, run.screens[screen_].height};
    for (; event_ < run.events.size() && run.events[event_].frame <= f; ++event_)
        ApplyRecordedAdEvent(run.events[event_]);
    // Pointers land on the same widgets in a window of another size.
    const Vec2 now = hooks_.screenSize ? hooks_.screenSize() : recordedScreen_;
    // A run recorded at 1280 by 720 and watched at 1920 by 1080 gives 1.5 both ways, so a pointer
    // at 640, 360 lands at 960, 540.
    const float sx = now.x / recordedScreen_.x, sy = now.y / recordedScreen_.y;
    for (; input_ < run.inputs.size() && run.inputs[input_].frame <= f; ++input_) {
        InputChange change = run.inputs[input_].change;
        if (change.kind == InputChange::Kind::Pointer) {
            change.x *= sx;
            change.y *= sy;
        }
        engine_.input().Apply(change);
    }
    // Steps by the recorded frame time, not the real one; the viewing speed changes how many
    // frames are played, never their length.
    engine_.Frame(run.frameTimes[f]);
    shadow_ = engine_.input().held();
    ++frame_;
}

// Returns false only when no run is being watched; the tick that leaves still returns true.
bool ReplayTheatre::Tick(float realDelta) {
    if (pending_) {
        const auto [map, difficulty] = *pending_;
        // Cleared before Begin, so a request that is refused is not tried again on each tick.
        pending_.reset();
        Begin(map, difficulty);
    }
    if (!watching()) return false;
    // Counts paused time too, as Leave uses it to catch up the live clock.
    watchedSeconds_ += realDelta;
    ReadLiveInput();
    // Leaving comes first, so it wins when both flags are raised, and it returns at once because
    // run_ is gone.
    if (leave_) {
        Leave();
        return true;
    }
    if (restart_) Start();
    // The smaller of the two counts keeps PlayFrame within frameTimes.
    const std::uint32_t frames = std::min<std::uint32_t>(
        run_->outcome.frames, static_cast<std::uint32_t>(run_->frameTimes.size()));
    int n = 0;
    if (!paused_ && frame_ < frames) {
        // Carries fractions between ticks: at 0.5x the budget goes 0.5, then 1.0, so every second
        // tick plays one frame, while 4x plays four in each tick.
        budget_ += speed_;
        n = static_cast<int>(budget_);
        budget_ -= static_cast<float>(n);
    }
    for (int i = 0; i < n && frame_ < frames; ++i) PlayFrame();
    // Ticks that play nothing, such as paused ones or every other one at 0.5x, ask for a redraw
    // instead.
    if (n == 0 && hooks_.redraw) hooks_.redraw();
    if (frame_ >= frames) UpdateCaption();
    return true;
}

void ReplayTheatre::BuildBar() {
    Scene& scene = engine_.activeScene();
    SceneObject& canvas = ui::MakeCanvas(scene, "Canvas Replay", 30, true).gameObject();
    ui::Image& bar = ui::MakeImage(canvas, "ReplayBar", {{0.5f, 1.f}, {0.f, -12.f}, {640.f, 104.f}},
                                   {"ui/panel_dark"});
    SceneObject& b = bar.gameObject();
    ui::Text& caption = ui::MakeText(b, "Caption", "", 20.f, menu::At(14.f, 6.f, 612.f, 28.f),
                                     ui::TextAnchor::MiddleCenter, Color::White());
    caption.SetBold(true);
    caption_ = caption;
    struct BarButton {
        const char* name;
        const char* caption;
        const char* colour;
    };
    // Must follow the order of Button, since buttons_ is indexed by it and ReadLiveInput casts the
    // index back.
    const BarButton barButtons[] = {{"Pause", "II", "green"},  {"Half", "0.5x", "blue"},
                                    {"One", "1x", "blue"},     {"Two", "2x", "blue"},
                                    {"Four", "4x", "blue"},    {"Restart", "Restart", "orange"},
                                    {"Leave", "Leave", "red"}};
    // With gaps of 6 the last button ends at 590, inside the 640-wide bar.
    const float w[] = {62.f, 74.f, 62.f, 62.f, 62.f, 118.f, 100.f};
    float x = 14.f;
    for (int i = 0; i < static_cast<int>(Button::Count); ++i) {
        const BarButton& spot = barButtons[i];
        buttons_[i] = menu::TextButton(b, spot.name, spot.caption, spot.colour,
                                       menu::At(x, 40.f, w[i], 56.f), 22.f);
        x += w[i] + 6.f;
    }
    // Runs last, so that it reaches every child made above.
    NoPointerTargets(canvas);
}

void ReplayTheatre::UpdateCaption() {
    if (!caption_ || !run_) return;
    const std::uint32_t frames = run_->outcome.frames;
    // The end takes precedence over a pause, and a pause over the speed.
    const std::string state = frame_ >= frames ? "the end" : paused_ ? "paused" : fmt::format("{}x", speed_);
    caption_->SetText(fmt::format("Watching the best run of map {} {}  \u00b7  {}", run_->map,
                                  DifficultyText(run_->difficulty), state));
    if (ui::Button* pause = buttons_[0].get())
        if (SceneObject* t = pause->gameObject().Find("Text"))
            if (auto* text = t->GetComponent<ui::Text>()) text->SetText(paused_ ? ">" : "II");
}

}  // namespace dw
