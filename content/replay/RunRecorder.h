#pragma once
// Records every run of a map as it is played: the frame times, every change fed into
// the input stage, the advertisement's effects, the state the level starts from and the
// car's poses at each physics step. A run begins when a map scene loads and ends when
// that scene is left, when the map-finish panel opens, or when the recorder is closed;
// finished and crashed runs are handed to `onRunEnded`.
//
// Within a frame: OnInput (step 1) takes the frame's time; OnRender (step 7) looks at
// what the frame did, before the interface routes the next frame's pointers. Input
// changes fed between frames belong to the frame after them.

#include <functional>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "state/RunRecord.h"

namespace dw {

class CarController;
class LevelController;
class Rigidbody2D;
class ScoreController;
class SceneObject;

class RunRecorder : public FrameSystem {
  public:
    struct Options {
        /// The interface's pixel size pointers are routed with (the window's).
        std::function<Vec2()> screenSize;
        /// Given each run that finished or crashed.
        std::function<void(RunRecord&&)> onRunEnded;
        /// Seeds the run's randomness with this instead of a fresh seed (a replay).
        std::optional<std::uint64_t> seed;
    };

    /// Registers with `engine` and listens to its input; both stop in the destructor.
    RunRecorder(Engine& engine, Options options);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    /// While off, loading a map starts no recording (watching a replay).
    void SetEnabled(bool on) { enabled_ = on; }
    bool recording() const { return run_.has_value(); }
    /// The run being recorded, if any.
    const RunRecord* current() const { return run_ ? &*run_ : nullptr; }
    /// Looks at the level as the end of a frame does: the outcome after the frames run so
    /// far.
    void Observe();
    /// Ends the current run now (the level is still loaded) and returns it.
    std::optional<RunRecord> Close();
    /// Ends the current run now and hands it to `onRunEnded` when it finished or crashed
    /// (the game quitting in a level).
    void EndRun();

    void OnInput(Engine& engine) override;
    void OnRender(Engine& engine) override;
    void OnSceneLoaded(Engine& engine, Scene& scene) override;

  private:
    void Begin(Scene& scene);
    void End();
    std::optional<RunRecord> Take();
    void Find();
    CarPose Pose() const;
    void Sample();
    void Event(RunEvent::Kind kind, int value = 0);

    Engine& engine_;
    Options options_;
    bool enabled_ = true;
    std::optional<RunRecord> run_;
    std::uint32_t frame_ = 0;
    bool complete_ = false;
    // What the level showed at the last look.
    bool carOn_ = true;
    bool gameOver_ = false;
    bool offer_ = false;
    bool watchable_ = false;
    int gears_ = 0;
    Vec2 screen_{};
    Ref<LevelController> level_;
    Ref<SceneObject> car_;
    Ref<ScoreController> score_;
    Ref<Rigidbody2D> bodies_[3];
};

}  // namespace dw
