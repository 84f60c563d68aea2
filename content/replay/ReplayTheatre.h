#pragma once
// Watching a stored best run in the game: the map is played again from the recording on
// a copy of the store, so nothing it does is credited, with the heads-up display and a
// replay bar (pause, 0.5×, 1×, 2×, 4×, restart, leave) answering the mouse, the keys
// (Space pauses, Left and Right change the speed, Return restarts, Escape leaves) and a
// pad (A pauses, the stick flicks the speed, X restarts, B or Start leaves).
// Leaving puts the player's store and clocks back and returns to the menu.
//
// The player's own input never reaches the replayed run: each tick the theatre reads the
// live keys and pointers for its bar, then puts the input back as the recording has it.
// The bar is drawn but is no pointer target, so the recording's own pointers (the
// continue offer, on-screen controls) reach the level as they did.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "state/RunRecord.h"

namespace dw {

class Ghosts;
class RunRecorder;
class RunTables;
class Store;
namespace ui {
class Button;
class Text;
}  // namespace ui

/// On the persistent object "ReplayTheatre": where the menu asks for a replay.
class WatchDesk : public Behaviour {
  public:
    std::function<void(int map, int difficulty)> watch;
};

class ReplayTheatre {
  public:
    struct Hooks {
        /// Draws the scene again without a frame (paused); may be empty headless.
        std::function<void()> redraw;
        std::function<Vec2()> screenSize;
    };
    /// `recorder` and `ghosts` (either may be null) are switched off while watching.
    /// Everything given must outlive the theatre.
    ReplayTheatre(Engine& engine, RunTables& tables, RunRecorder* recorder, Ghosts* ghosts,
                  Hooks hooks);
    ~ReplayTheatre();

    /// Watch the best run of map 1..8 at difficulty 0 (easy) or 1 (hard) from the next tick.
    void Request(int map, int difficulty) { pending_ = std::pair{map, difficulty}; }
    bool watching() const { return run_ != nullptr; }

    /// Call between frames in place of the game's own frame of `realDelta` seconds.
    /// Returns false when no replay is watched (the caller runs its frame as usual).
    bool Tick(float realDelta);

    enum class Button { Pause, Half, One, Two, Four, Restart, Leave, Count };
    /// What a click on the bar or its key does.
    void Press(Button button);
    float speed() const { return speed_; }
    bool paused() const { return paused_; }
    /// Recorded frames played so far, and in the whole run.
    std::uint32_t frame() const { return frame_; }
    std::uint32_t frames() const { return run_ ? run_->outcome.frames : 0; }

  private:
    bool Begin(int map, int difficulty);
    void Start();
    void Leave();
    void ReadLiveInput();
    void BuildBar();
    void PlayFrame();
    void UpdateCaption();

    Engine& engine_;
    RunTables& tables_;
    RunRecorder* recorder_;
    Ghosts* ghosts_;
    Hooks hooks_;
    std::optional<std::pair<int, int>> pending_;
    std::unique_ptr<RunRecord> run_;
    std::unique_ptr<Store> copy_;
    Store* live_ = nullptr;
    Engine::ClockState liveClock_;
    /// The player's own bindings, back in force when the watching ends.
    Bindings liveBindings_;
    double watchedSeconds_ = 0.0;
    Input::Held shadow_;
    std::uint32_t frame_ = 0;
    std::size_t input_ = 0, screen_ = 0, event_ = 0;
    Vec2 recordedScreen_{1280.f, 720.f};
    float speed_ = 1.f;
    float liveStickX_ = 0.f;
    float budget_ = 0.f;
    bool paused_ = false;
    bool leave_ = false;
    bool restart_ = false;
    Ref<ui::Button> buttons_[static_cast<int>(Button::Count)];
    Ref<ui::Text> caption_;
    SceneObject* desk_ = nullptr;
};

}  // namespace dw
